// The static calls game code makes on one installed KeyValueStore (Prefs::GetString("SSN", "") and the like).
// Contract: until a store is installed an in-memory one serves, so no call fails; Install replaces it (tests,
// start-up). Any thread; a call that races an Install uses the old or the new store, never a destroyed one.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace platform {

template <typename Tag>
class StoreFacade {
public:
    static void Install(std::shared_ptr<KeyValueStore> store) {
        std::lock_guard lock(mutex_);
        store_ = store ? std::move(store) : KeyValueStore::InMemory();
    }

    static std::shared_ptr<KeyValueStore> Instance() {
        std::lock_guard lock(mutex_);
        if (!store_) store_ = KeyValueStore::InMemory();
        return store_;
    }

    static std::string GetString(std::string_view key, std::string_view fallback = "") {
        return Instance()->GetString(key, fallback);
    }
    static int GetInt(std::string_view key, int fallback = 0) { return Instance()->GetInt(key, fallback); }
    static float GetFloat(std::string_view key, float fallback = 0.f) { return Instance()->GetFloat(key, fallback); }
    static bool HasKey(std::string_view key) { return Instance()->HasKey(key); }
    static void SetString(std::string_view key, std::string_view value) { Instance()->SetString(key, value); }
    static void SetInt(std::string_view key, int value) { Instance()->SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Instance()->SetFloat(key, value); }
    static void DeleteKey(std::string_view key) { Instance()->DeleteKey(key); }

private:
    static inline std::mutex mutex_;
    static inline std::shared_ptr<KeyValueStore> store_;
};

}  // namespace platform
