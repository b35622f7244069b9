'use strict';
// The kit catalogue and the worn kit: "AVD" lists the five categories with what the player owns and
// wears, "PCBUY" buys the cart at the server's prices (the whole cart or nothing; "NEC" when the
// balance is short, a price may equal it), "PCSAVE" wears a kit made only of owned items. The worn
// colours are the account's "kit" column: what "user_data" and the live match's detail records send.

const { InsufficientCoins } = require('../ledger');
const { refuser, textList } = require('./common');

const NEC = { en: 'NEC', msg: "You don't have enough coins to buy this." };

// deps: { store, users, game, log, clock, sendTo }
function kitRows({ store, users, game, log, clock }) {
    const refuse = refuser(log);
    const catalogue = game.social.catalogue;
    const byId = new Map();
    catalogue.forEach((items, category) => items.forEach((item, k) => byId.set(item.id, { ...item, category, k })));

    // The value a kit holds for an item: a colour, or a pattern's number.
    const valueOf = (item) => (item.category === 1 ? String(item.k + 1) : item.code);
    const isOwned = (owned, item) => item.price === 0 || owned.has(item.id);

    // The item ids of the worn kit: those saved, else the first owned item of each value.
    function wornIds(userId, kit, owned) {
        const saved = store.wornIds(userId);
        if (saved) return saved;
        return catalogue.map((items, c) => {
            const match = items.find((item) => valueOf(byId.get(item.id)) === kit[c] && isOwned(owned, item));
            return match ? match.id : '';
        });
    }

    function catalogueReply(userId) {
        const user = users.userById(userId);
        const owned = store.owned(userId);
        const kit = JSON.parse(user.kit);
        return {
            list: catalogue.map((items) =>
                items.map((item) => ({ _id: item.id, code: item.code, isPurchased: isOwned(owned, item) ? 'true' : 'false', price: item.price }))),
            pdc: kit,
            pdcid: wornIds(userId, kit, owned),
        };
    }

    function buy(ctx, f) {
        const owned = store.owned(ctx.userId);
        const items = [...new Set(f.info)];
        const cart = items.map((id) => byId.get(id));
        const answer = (update) => ctx.sendMessage({ en: 'PCBUYR', update, info: items });
        if (cart.some((item) => !item)) {
            refuse(ctx, 'PCBUY', 'unknown item');
            return answer('false');
        }
        if (cart.some((item) => isOwned(owned, item))) {
            refuse(ctx, 'PCBUY', 'already owned');
            return answer('false');
        }
        const price = cart.reduce((sum, item) => sum + item.price, 0);
        try {
            store.buy(ctx.userId, items, price, clock.now());
        } catch (err) {
            if (!(err instanceof InsufficientCoins)) throw err;
            refuse(ctx, 'PCBUY', 'not enough coins');
            return ctx.sendMessage(NEC);
        }
        answer('true');
        ctx.send('updateCoins', { coins: users.userById(ctx.userId).coins });
        return undefined;
    }

    function save(ctx, f) {
        const owned = store.owned(ctx.userId);
        const ids = [];
        for (let c = 0; c < 5; c++) {
            const want = f.info[c];
            // No pattern ("0") needs no item.
            if (c === 1 && want === '0') {
                ids.push('');
                continue;
            }
            const item = catalogue[c].map((it) => byId.get(it.id)).find((it) => valueOf(it) === want && isOwned(owned, it));
            if (!item) {
                refuse(ctx, 'PCSAVE', 'item not owned');
                return ctx.send('AVDR', catalogueReply(ctx.userId));
            }
            ids.push(item.id);
        }
        store.wear(ctx.userId, f.info.slice(0, 5), ids);
        ctx.send('PCSAVER', {});
        return undefined;
    }

    // "info" is a list of texts; anything else ends the request.
    const withList = (code, min, max, fn) => (ctx, _f, data) => {
        const info = textList(data.info, min, max, 32);
        if (!info) return refuse(ctx, code, 'info is not a list of texts');
        return fn(ctx, { info });
    };
    return {
        AVD: { fields: {}, handle: (ctx) => ctx.send('AVDR', catalogueReply(ctx.userId)) },
        PCBUY: { fields: {}, handle: withList('PCBUY', 1, 32, buy) },
        PCSAVE: { fields: {}, handle: withList('PCSAVE', 5, 5, save) },
    };
}

module.exports = { kitRows };
