#!/usr/bin/env python3
"""Writes the players' animator controllers in this folder (the format is described in
src/platform/anim/AnimatorController.h). Edit the tables here and run it again:

    python3 assets/animators/generate.py
    python3 assets/animators/generate.py --check   # fails when a committed controller differs

Clip lengths and event moments are in seconds, taken from real cricket movement and from where the
players stand: a pace bowler runs in from z 40 at 8 m/s and a spinner from z 30 at 4 m/s, so their
releases at 2.8 s and 2.4 s put the front foot on the bowling crease (about z 18.5-20).
"""

import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent

# Short cross-fades between poses; actions that code times by the state's clock start without one.
FADE = 0.15
SNAP = 0.0


# ----------------------------------------------------------------------------------------------------
# Building blocks

def trigger(name):
    return {"name": name, "type": "trigger"}


def integer(name, default=0):
    return {"name": name, "type": "int", "default": default}


def real(name, default=0.0):
    return {"name": name, "type": "float", "default": float(default)}


def on(name):
    return {"parameter": name, "mode": "if"}


def eq(name, value):
    return {"parameter": name, "mode": "equals", "value": value}


def ne(name, value):
    return {"parameter": name, "mode": "notEquals", "value": value}


def gt(name, value):
    return {"parameter": name, "mode": "greater", "value": value}


def lt(name, value):
    return {"parameter": name, "mode": "less", "value": value}


def to(target, *conditions, exit=None, fade=FADE):
    t = {"to": target}
    if conditions:
        t["conditions"] = list(conditions)
    if exit is not None:
        t["exitTime"] = exit
    if fade:
        t["duration"] = fade
    return t


def any_to(target, *conditions, fade=FADE):
    # A trigger fired while its state already plays restarts it, so no trigger stays latched and
    # fires again later at the wrong moment (the players fire "Reset" every ball, idle or not).
    t = to(target, *conditions, fade=fade)
    t["canTransitionToSelf"] = True
    return t


def event(at, function, **arg):
    """An event `at` seconds into a clip (resolved by state()); `at` 'end' is the clip's last moment."""
    e = {"at": at, "function": function}
    e.update(arg)
    return e


def state(name, length, loop=False, events=(), transitions=(), behaviours=()):
    s = {"name": name, "length": round(float(length), 4)}
    if loop:
        s["loop"] = True
    if events:
        resolved = []
        for e in events:
            e = dict(e)
            at = e.pop("at")
            e = {"time": 1.0 if at == "end" else round(at / length, 4), **e}
            assert 0.0 <= e["time"] <= 1.0, (name, e)
            resolved.append(e)
        s["events"] = resolved
    if behaviours:
        s["behaviours"] = list(behaviours)
    if transitions:
        s["transitions"] = list(transitions)
    return s


def layer(name, states, default=None, weight=1.0, any_state=()):
    lay = {"name": name, "weight": float(weight), "defaultState": default or states[0]["name"], "states": states}
    if any_state:
        lay["anyState"] = list(any_state)
    return lay


def gesture_layer(name, gestures, weight=0.0):
    """A layer of looping poses, each entered by its own trigger (triggers no other layer reads)."""
    states = [state("None", 1.0, loop=True)] + [state(s, length, loop=True) for trig, s, length in gestures]
    return layer(name, states, weight=weight, any_state=[any_to(s, on(trig)) for trig, s, _ in gestures])


def int_action_layer(name, parameter, actions, weight=0.0):
    """A layer whose actions play while an int parameter holds their value and end when it changes."""
    states = [state("None", 1.0, loop=True, transitions=[to(s, eq(parameter, v)) for v, s, _ in actions])]
    for value, s, length in actions:
        states.append(state(s, length, transitions=[to("None", ne(parameter, value), fade=0.3)]))
    return layer(name, states, weight=weight)


def one_shots(pairs, length, **kw):
    """States entered by a trigger each that play once and return to `then`."""
    then = kw.pop("then")
    events = kw.pop("events", ())
    states = [state(s, length, events=events, transitions=[to(then, exit=1.0, fade=0.3)]) for _, s in pairs]
    entries = [any_to(s, on(trig)) for trig, s in pairs]
    return states, entries


def controller(parameters, layers, **extra):
    names = [p["name"] for p in parameters]
    assert len(names) == len(set(names)), names
    c = dict(extra)
    c["parameters"] = parameters
    c["layers"] = layers
    return c


# ----------------------------------------------------------------------------------------------------
# Batsmen (striker, non-striker)

WIN_GESTURES = [("WG1", "WinGesture1", 3.0), ("WG2", "WinGesture2", 3.2), ("SG1", "LoseGesture", 3.5)]

# Strokes that start from the footwork trigger, ten metres earlier: the striker charges down the pitch
# for 1.5 s, so the bat comes through later in the clip.
FOOTWORK_STROKES = {3, 5, 7, 8, 9, 11, 12, 13, 15, 16, 17, 18, 20, 21, 22, 24, 27, 28, 30, 37, 38, 40, 41, 47, 53}
LEAVE, MISS = 55, 56


def stroke_state_name(shot):
    return {LEAVE: "Leave", MISS: "Miss"}.get(shot, f"Stroke{shot}")


def stroke_states():
    """The states behind the stroke triggers "0".."69".

    Contact is the stroke handler's alone: it raises the hit once, when the state passes its
    eventTrigger while the ball is within reach. A clip event would raise it a second time (a Perfect
    timing then turns Late) and would strike balls that never came within reach, so no stroke clip
    carries one. A stroke holds its finish until the ball has surely passed, then relaxes.
    """
    states = []
    for shot in range(70):
        if shot in FOOTWORK_STROKES:
            length, contact = 1.4, 0.4
        elif shot == LEAVE:
            length, contact = 1.2, 0.4
        else:
            length, contact = 1.0, 0.35 if shot % 2 else 0.32
        handler = {"type": "AnimatorStateHandler", "fields": {"eventTrigger": contact}}
        states.append(state(stroke_state_name(shot), length, behaviours=[handler],
                            transitions=[to("Idle", exit=2.5, fade=0.3)]))
    entries = [any_to(stroke_state_name(shot), on(str(shot)), fade=0.05) for shot in range(70)]
    return states, entries


def running_states(home):
    """Running between the wickets, driven by "Motion": 1 running, 2 or 3 a dive, 0 home."""
    return [
        state("Running", 0.6, loop=True, transitions=[
            to("CreaseDiveLong", gt("Motion", 2.5), fade=0.1),
            to("CreaseDive", gt("Motion", 1.5), fade=0.1),
            to("RunStop", lt("Motion", 0.5))]),
        state("RunStop", 0.6, transitions=[to(home, exit=1.0, fade=0.2)]),
        state("CreaseDive", 1.0, transitions=[to("DiveRecover", lt("Motion", 0.5), exit=1.0, fade=0.2)]),
        state("CreaseDiveLong", 1.2, transitions=[to("DiveRecover", lt("Motion", 0.5), exit=1.0, fade=0.2)]),
        state("DiveRecover", 1.2, transitions=[to(home, exit=1.0, fade=0.3)]),
    ]


def side_steps(name, still):
    """A side-step by "Move", back to the guard once in stance ("Motion" above 0.5), else to the idle pose."""
    return state(name, 0.5, loop=True, transitions=[
        to("Guard", still, gt("Motion", 0.5), fade=0.1), to("Idle", still, fade=0.1)])


def striker(mirror):
    strokes, stroke_entries = stroke_states()
    steps = [to("SideStepPlusX", gt("Move", 0.5), fade=0.1), to("SideStepMinusX", lt("Move", -0.5), fade=0.1)]
    outs = [state(f"OutGesture{n}", length, events=[event("end", "OnOutAction", int=n)])
            for n, length in ((1, 2.0), (2, 2.4), (3, 2.2))]
    base = [
        state("Idle", 3.0, loop=True, transitions=[to("Stance", gt("Motion", 0.5), fade=0.2)] + steps),
        # "Motion" goes 1 to 2 over the 1 s stance.
        state("Stance", 1.0, transitions=steps + [to("Guard", exit=1.0, fade=0.1)]),
        state("Guard", 1.5, loop=True, transitions=[to("GuardFootwork", eq("FootWork", 1), fade=0.2)] + steps +
              [to("Idle", lt("Motion", 0.5), fade=0.3)]),
        state("GuardFootwork", 1.5, loop=True, transitions=[
            to("Guard", eq("FootWork", 0), fade=0.2), to("Idle", lt("Motion", 0.5), fade=0.3)]),
        side_steps("SideStepPlusX", lt("Move", 0.5)),
        side_steps("SideStepMinusX", gt("Move", -0.5)),
    ] + running_states("Idle") + outs + strokes
    base_entries = [any_to("Idle", on("Reset"), fade=0.2), any_to("Running", on("Run"))]
    base_entries += [any_to(f"OutGesture{n}", on(f"O{n}"), fade=0.2) for n in (1, 2, 3)] + stroke_entries

    params = [real("Motion"), real("Move"), integer("IA"), integer("Injury"), integer("FootWork"),
              trigger("Reset"), trigger("Run"), trigger("BTC")]
    params += [trigger(str(n)) for n in range(70)]
    params += [trigger(f"O{n}") for n in (1, 2, 3)] + [trigger(t) for t, _, _ in WIN_GESTURES]
    layers = [
        layer("Base", base, any_state=base_entries),
        int_action_layer("Injury", "Injury", [(3, "HitBody", 2.0), (1, "HitFoot", 2.0)]),
        int_action_layer("Idle actions", "IA", [(1, "IdleAction1", 3.0), (2, "IdleAction2", 5.0)]),
        layer("Running", [state("CarryBat", 0.6, loop=True)], weight=0.0),
        gesture_layer("End of match", WIN_GESTURES),
        layer("Back to crease", [state("None", 1.0, loop=True),
                                 state("StepBack", 1.5, transitions=[to("None", exit=1.0, fade=0.3)])],
              weight=0.0, any_state=[any_to("StepBack", on("BTC"))]),
    ]
    extra = {"mirror": True} if mirror else {}
    return controller(params, layers, **extra)


def non_striker():
    base = [
        state("Stand", 2.5, loop=True, transitions=[
            to("StandRightSide", eq("Side", 1), fade=0.2), to("BackingUp", eq("Action", 1), fade=0.2)]),
        state("StandRightSide", 2.5, loop=True, transitions=[
            to("Stand", eq("Side", 0), fade=0.2), to("BackingUp", eq("Action", 1), fade=0.2)]),
        # Walks down the pitch from the delivery stride until the ball is played.
        state("BackingUp", 1.6, transitions=[to("StopBackingUp", eq("Action", 2)), to("BackedUp", exit=1.0)]),
        state("BackedUp", 1.0, loop=True, transitions=[to("StopBackingUp", eq("Action", 2))]),
        state("StopBackingUp", 1.0, transitions=[to("Stand", exit=1.0, fade=0.3)]),
    ] + running_states("Stand")
    params = [integer("Action"), integer("Side"), trigger("Reset"), trigger("Run"), real("Motion")]
    params += [trigger(t) for t, _, _ in WIN_GESTURES]
    return controller(params, [
        layer("Base", base, any_state=[any_to("Stand", on("Reset"), fade=0.2), any_to("Running", on("Run"))]),
        gesture_layer("End of match", WIN_GESTURES),
    ])


# ----------------------------------------------------------------------------------------------------
# Fielding side (bowler, keeper, fielders)

CELEBRATIONS = [(f"G{n}", f"Celebrate{n}") for n in range(1, 6)]
DEJECTIONS = [("SG1", "Dejected1"), ("SG2", "Dejected2")]


def gestures(then, events=()):
    """Celebrations "G1".."G5" and losing gestures "SG1", "SG2", each played once."""
    cheer, cheer_entries = one_shots(CELEBRATIONS, 3.0, then=then, events=events)
    sad, sad_entries = one_shots(DEJECTIONS, 3.0, then=then)
    return cheer + sad, cheer_entries + sad_entries


def throw_state(name, length, release):
    """A throw whose "ThrowBack" event is the moment the ball leaves the hand."""
    return state(name, length, events=[event(release, "ThrowBack")], transitions=[to("Idle", exit=1.0, fade=0.25)])


# The run-up starts a frame after the trigger and the hand is ahead of the body: these moments put the
# ball's release over the popping crease (z 18.6, 2.4 m in front of the stumps at z 21).
PACE_STRIDE, PACE_RELEASE = 2.17, 2.62
SPIN_STRIDE, SPIN_RELEASE = 2.05, 2.5


def bowler():
    def delivery(name, length, stride, release):
        return state(name, length, events=[
            event(stride, "OnBowlingAction"), event(release, "OnThrow"), event(release + 0.1, "OnThrowedBall")],
            transitions=[to("Stand", exit=1.0, fade=0.3)])

    catches = [(f"C{n}", f"Catch{n}") for n in (0, 1, 2, 3, 5)]
    cheers, cheer_entries = gestures("Stand", events=[event(1.5, "CheersAction")])
    appeals, appeal_entries = one_shots([("A3", "LBWAppeal1"), ("A4", "LBWAppeal2")], 2.2, then="Stand")
    base = [
        state("Idle", 2.0, loop=True),
        delivery("PaceDelivery", 4.0, PACE_STRIDE, PACE_RELEASE),
        delivery("PaceDeliveryLeftArm", 4.0, PACE_STRIDE, PACE_RELEASE),
        delivery("SpinDelivery", 3.2, SPIN_STRIDE, SPIN_RELEASE),
        delivery("SpinDeliveryLeftArm", 3.2, SPIN_STRIDE, SPIN_RELEASE),
        state("Stand", 1.5, loop=True, transitions=[to("FieldRun", gt("Move", 0.5), fade=0.2)]),
        state("FieldRun", 0.6, loop=True, transitions=[to("Stand", lt("Move", 0.1), fade=0.2)]),
        # The ball is in hand at once; "TH" 1 (a run is on) turns the gather into the throw.
        state("Pickup", 1.0, transitions=[to("Throw", eq("TH", 1), exit=0.8), to("Stand", exit=1.0, fade=0.2)]),
    ] + [
        # Held until the catch is judged: a dropped or void catch with a run on sets "TH" 1.
        state(s, 1.2, transitions=[to("Throw", eq("TH", 1), exit=0.6)]) for _, s in catches
    ] + [
        # After the throw nothing reads "TH" again, so the ball is thrown once.
        state("Throw", 0.8, events=[event(0.36, "ThrowBack")], transitions=[to("AfterThrow", exit=1.0, fade=0.2)]),
        state("AfterThrow", 1.5, loop=True),
        # The ball taken at the stumps with no run on: ball in hand, the score view follows on a fair ball.
        state("Gather", 1.2, events=[event(0.3, "ShowBallInHand"), event("end", "OnResetFilder", string="Gather")],
              transitions=[to("Stand", exit=1.0, fade=0.3)]),
        # The stumps broken and the appeal; the bowler's appeal waits for this state's end.
        state("Stumping", 1.6, transitions=[to("Stand", exit=1.0, fade=0.3)]),
    ] + appeals + cheers
    entries = [
        any_to("Idle", on("Reset"), fade=0.2),
        any_to("PaceDeliveryLeftArm", on("Run"), eq("HT", 1)), any_to("PaceDelivery", on("Run")),
        any_to("SpinDeliveryLeftArm", on("Spin"), eq("HT", 1)), any_to("SpinDelivery", on("Spin")),
        any_to("FieldRun", on("Field"), fade=0.2), any_to("Pickup", on("F1"), fade=0.1),
    ] + [any_to(s, on(t), fade=0.1) for t, s in catches] + [
        any_to("Gather", on("S1")), any_to("Stumping", on("S2"), fade=SNAP),
    ] + appeal_entries + cheer_entries

    params = [integer("HT"), real("Move"), trigger("Reset"), trigger("Run"), trigger("Spin"), integer("IA"),
              integer("HandAction"), integer("TH")]
    params += [trigger(t) for t, _ in CELEBRATIONS + DEJECTIONS]
    params += [trigger(t) for t in ("Field", "F1", "C0", "C1", "C2", "C3", "C5", "S1", "S2", "A3", "A4")]
    return controller(params, [
        layer("Base", base, any_state=entries),
        int_action_layer("Idle actions", "IA", [(1, "PolishBall", 3.0), (2, "Stretch", 3.0)]),
        int_action_layer("Hand calls", "HandAction", [(21, "LeftHandCall", 1.5), (31, "RightHandCall", 1.5)],
                         weight=1.0),
        layer("Ball in hand", [state("TossBall", 2.0, loop=True)]),
    ])


def keeper():
    # "Move": -1/+1 shuffling across, -2 set for the take (or at the stumps), 0 still, 3 running in.
    def moves(crouched):
        rest = [to("Idle", lt("stance", 0.5), fade=0.2)] if crouched else [to("Crouch", gt("stance", 0.5), fade=0.2)]
        return [to("RunIn", gt("Move", 2.5), fade=0.2), to("ShuffleRight", gt("Move", 0.5), fade=0.1),
                to("Ready", lt("Move", -1.5), fade=0.1), to("ShuffleLeft", lt("Move", -0.5), fade=0.1)] + rest

    still = [to("Ready", lt("Move", -1.5), fade=0.1), to("RunIn", gt("Move", 2.5), fade=0.2)]
    takes = [("C1", "TakeLowLeft"), ("C2", "TakeLowRight"), ("C3", "TakeLowMiddle"), ("C4", "TakeHighLeft"),
             ("C5", "TakeHighRight"), ("C6", "TakeHighMiddle"), ("D1", "DiveLeft"), ("D2", "DiveRight")]
    # After an edge held in the air ("CId" 1) the keeper throws the ball up in celebration.
    after_take = [to("CaughtBehindCheer", eq("CId", 1), exit=0.8, fade=0.2), to("Idle", exit=1.0, fade=0.25)]
    cheers, cheer_entries = gestures("Idle")
    appeals, appeal_entries = one_shots([("A1", "Appeal"), ("A3", "LBWAppeal")], 2.0, then="Idle")
    base = [
        state("Idle", 2.0, loop=True, transitions=moves(crouched=False)),
        # Down into the crouch while "stance" eases from 0 to 1 over 1.7 s.
        state("Stance", 1.7, transitions=[to("Crouch", exit=1.0, fade=0.1)]),
        state("Crouch", 1.0, loop=True, transitions=moves(crouched=True)),
        state("ShuffleLeft", 0.6, loop=True, transitions=still + [
            to("Crouch", gt("Move", -0.5), gt("stance", 0.5), fade=0.1), to("Idle", gt("Move", -0.5), fade=0.2)]),
        state("ShuffleRight", 0.6, loop=True, transitions=still + [
            to("Crouch", lt("Move", 0.5), gt("stance", 0.5), fade=0.1), to("Idle", lt("Move", 0.5), fade=0.2)]),
        state("Ready", 1.0, loop=True, transitions=[
            to("RunIn", gt("Move", 2.5), fade=0.2), to("Crouch", gt("Move", -1.5), gt("stance", 0.5), fade=0.1),
            to("Idle", gt("Move", -1.5), fade=0.2)]),
        state("RunIn", 0.6, loop=True, transitions=[
            to("Ready", lt("Move", -1.5), fade=0.1), to("Idle", lt("Move", 2.5), fade=0.2)]),
    ] + [state(s, 1.2 if t.startswith("D") else 1.0, transitions=after_take) for t, s in takes] + [
        state("CaughtBehindCheer", 3.0, events=[event(0.6, "ThrowUpBall")], transitions=[to("Idle", exit=1.0)]),
        state("Pickup", 1.0, transitions=[to("Throw", eq("TH", 1), exit=0.8), to("Idle", exit=1.0, fade=0.2)]),
        throw_state("Throw", 0.8, 0.36),
        state("Gather", 1.0, transitions=[to("Idle", exit=1.0, fade=0.3)]),
        # The bails whipped off; the appeal "A1" follows when this state has played through.
        state("Stumping", 1.6, transitions=[to("Idle", exit=1.0, fade=0.3)]),
    ] + appeals + cheers
    entries = [any_to("Idle", on("Reset"), fade=0.1), any_to("Stance", on("TakePos"), fade=0.2)]
    entries += [any_to(s, on(t), fade=0.05) for t, s in takes]
    entries += [any_to("Pickup", on("F1"), fade=0.1), any_to("Gather", on("S1")),
                any_to("Stumping", on("S2"), fade=SNAP)] + appeal_entries + cheer_entries

    params = [real("Move"), trigger("Reset"), trigger("TakePos"), real("stance"), integer("HandAction"),
              integer("Head"), integer("CId"), integer("TH")]
    params += [trigger(t) for t, _ in takes] + [trigger(t) for t in ("F1", "S1", "S2", "A1", "A3")]
    params += [trigger(t) for t, _ in CELEBRATIONS + DEJECTIONS]
    # The glove knock is two halves: 41 then 42, which stays set until another action.
    hands = int_action_layer("Hands", "HandAction", [(21, "LeftHandCall", 1.5), (31, "RightHandCall", 1.5),
                                                     (1, "BothHandCall", 1.5), (41, "GloveKnock", 1.5)], weight=1.0)
    knock = next(s for s in hands["states"] if s["name"] == "GloveKnock")
    knock["transitions"].insert(0, to("GloveKnockEnd", eq("HandAction", 42), fade=0.05))
    hands["states"].append(state("GloveKnockEnd", 0.6, transitions=[to("None", exit=1.0, fade=0.2)]))
    return controller(params, [
        layer("Base", base, any_state=entries),
        hands,
        int_action_layer("Head", "Head", [(1, "HeadTurnLeftRight", 2.0), (2, "HeadTurnAcross", 1.0)], weight=1.0),
    ])


def fielder():
    def by_throw(exit):
        # "Throw" picks the throw; any other value throws the short one, so a held ball always comes back.
        return [to("Throw2", eq("Throw", 2), exit=exit, fade=0.1), to("Throw3", eq("Throw", 3), exit=exit, fade=0.1),
                to("Throw1", exit=exit, fade=0.1)]

    def moving(*more):
        return [to("Run", gt("speed", 0.15), fade=0.1)] + list(more)

    catches = [(f"C{n}", f"Catch{n}") for n in (0, 1, 2, 3, 5)]
    cheers, cheer_entries = gestures("Idle", events=[event(1.5, "CheersAction")])
    base = [
        state("Idle", 2.0, loop=True, transitions=moving(to("StepBack", eq("Foot", 1)))),
        # Inner-circle fielders walk in and crouch as the bowler runs up.
        state("Stance", 1.2, transitions=moving(to("Ready", exit=1.0))),
        state("Ready", 1.0, loop=True, transitions=moving(to("StepBack", eq("Foot", 1)))),
        state("StepBack", 1.0, transitions=[to("Idle", eq("Foot", 0), exit=1.0, fade=0.2)]),
        # The running gaits change without a cross-fade: a pick-up called while a fade runs would wait for it.
        state("Run", 0.7, loop=True, transitions=[
            to("Sprint", gt("speed", 1.2), fade=SNAP), to("Idle", lt("speed", 0.1), fade=SNAP)]),
        state("Sprint", 0.55, loop=True, transitions=[to("Run", lt("speed", 1.0), fade=SNAP)]),
        # The pick-up: the code takes the ball when this state passes 60 %. The gather is quick (0.18 s: the
        # ball is at his hands or a stride away, and until it is taken a run may still be called on it); he
        # then sets himself, and the throw starts 1.1 s after the pick-up was called.
        state("Field", 0.3, transitions=by_throw(3.67)),
    ] + [
        # Held until the catch is judged; "Throw" is 0 while it is taken and 1-3 when it is not out.
        state(s, 1.2, transitions=[to(f"Throw{n}", eq("Throw", n), exit=0.5, fade=0.1) for n in (1, 2, 3)])
        for _, s in catches
    ] + [
        # The code moves the fielder with this state's clock and takes the ball past 70 %; "DC" 1 is a catch.
        state("Dive", 1.0, transitions=[to("DiveCatch", eq("DC", 1), exit=1.0), to("GetUp", exit=1.0, fade=0.2)]),
        state("DiveCatch", 1.5),
        state("SlideLeft", 1.2, transitions=[to("GetUp", eq("Slide", 1), exit=1.0, fade=0.2)]),
        state("SlideRight", 1.2, transitions=[to("GetUp", eq("Slide", 1), exit=1.0, fade=0.2)]),
        # The slide turns the fielder toward the ball over 0.9 s from half-way: it needs 1.9 s of this state.
        state("GetUp", 2.0, transitions=by_throw(1.0)),
        throw_state("Throw1", 0.8, 0.4),
        throw_state("Throw2", 0.9, 0.45),
        throw_state("Throw3", 1.1, 0.66),
    ] + cheers
    entries = [any_to("Idle", on("Reset"), fade=0.2), any_to("Stance", on("stance"), fade=0.2)]
    entries += [any_to("Field", on(f"F{n}"), fade=SNAP) for n in (1, 2, 3, 4)]
    entries += [any_to(s, on(t), fade=0.1) for t, s in catches]
    entries += [any_to("Dive", on(f"D{n}"), fade=SNAP) for n in (1, 2, 3, 4)]
    entries += [any_to("SlideLeft", on("S1"), fade=0.05), any_to("SlideRight", on("S2"), fade=0.05)] + cheer_entries

    params = [real("speed"), trigger("Reset"), integer("Throw", 1), trigger("stance"), integer("Foot")]
    params += [trigger(t) for t, _ in CELEBRATIONS + DEJECTIONS]
    params += [trigger(f"F{n}") for n in (1, 2, 3, 4)] + [trigger(t) for t, _ in catches]
    params += [trigger(f"D{n}") for n in (1, 2, 3, 4)] + [trigger("S1"), trigger("S2"), integer("DC"),
                                                          integer("Slide")]
    return controller(params, [layer("Base", base, any_state=entries)])


# ----------------------------------------------------------------------------------------------------
# Umpires

def umpire():
    def signal(name, length):
        # The end of every signal moves the game on: the next ball, or the walk-off after an out.
        return state(name, length, events=[event("end", "OnFinishAction")], transitions=[to("Idle", exit=1.0, fade=0.3)])

    signals = [
        (signal("WideFour", 2.6), [on("WD"), eq("Run", 4)]),
        (signal("Wide", 1.8), [on("WD")]),
        (signal("NoBallSix", 2.4), [on("NB"), eq("Run", 6)]),
        (signal("NoBallFour", 2.4), [on("NB"), eq("Run", 4)]),
        (signal("NoBall", 1.6), [on("NB")]),
        (signal("Four", 1.8), [on("F1")]),
        (signal("Six1", 1.8), [on("S1")]),
        (signal("Six2", 2.0), [on("S2")]),
        (signal("Six3", 1.9), [on("S3")]),
        (signal("Out", 1.6), [on("O1")]),
        (signal("NotOut", 1.6), [on("NO")]),
        (signal("Bye", 1.6), [on("B1")]),
        (signal("LegBye", 1.8), [on("B2")]),
        (signal("NoBallWarning", 1.8), [on("NBW")]),
    ]
    entries = [any_to("Idle", on("Reset"), fade=0.2)] + [any_to(s["name"], *c) for s, c in signals]
    params = [integer("Run"), integer("Bye"), integer("RONB"), integer("ONEBNC"), integer("IA")]
    params += [trigger(t) for t in ("WD", "NB", "NO", "NBW", "B1", "B2", "Reset", "F1", "S1", "S2", "S3", "O1")]
    # Calls held over the signal: a no-ball under a run-out, the byes under a wide, the short ball's call.
    calls = int_action_layer("Calls", "RONB", [(1, "NoBallCall", 1.0)], weight=1.0)
    idle = calls["states"][0]
    for parameter, value, name in (("Bye", 2, "LegByeCall"), ("Bye", 1, "ByeCall"), ("ONEBNC", 1, "OneBounceCall")):
        idle["transitions"].append(to(name, eq(parameter, value)))
        calls["states"].append(state(name, 1.0, transitions=[to("None", ne(parameter, value), fade=0.3)]))
    return controller(params, [
        layer("Base", [state("Idle", 3.0, loop=True)] + [s for s, _ in signals], any_state=entries),
        calls,
        int_action_layer("Idle actions", "IA", [(1, "IdleRightSide", 3.0), (11, "IdleLeftSide", 3.0)]),
    ])


def square_leg_umpire():
    # Nothing in the game drives it today: it stands and watches. Its signals, if fired, end like the
    # main umpire's; its loops carry no end event, which would cut a signal of the main umpire short.
    signals = [("O1", "Out", 1.6), ("NO", "NotOut", 1.6)]
    states = [state("Idle", 4.0, loop=True)] + [
        state(s, length, events=[event("end", "OnFinishAction")], transitions=[to("Idle", exit=1.0, fade=0.3)])
        for _, s, length in signals]
    entries = [any_to("Idle", on("Reset"), fade=0.2)] + [any_to(s, on(t)) for t, s, _ in signals]
    return controller([trigger("Reset")] + [trigger(t) for t, _, _ in signals],
                      [layer("Base", states, any_state=entries)])


# ----------------------------------------------------------------------------------------------------
# Walk-on and walk-off scenes

def walk(prefix, states_named, lengths, event_name="OnCompleteAction", loop=False):
    """One walk per trigger prefix+n; a walk that ends calls `event_name` once at its end."""
    states = [state("Stand", 2.0, loop=True)]
    for n, length in enumerate(lengths, start=1):
        events = [] if loop else [event("end", event_name)]
        states.append(state(f"{states_named}{n}", length, loop=loop, events=events))
    entries = [any_to(f"{states_named}{n}", on(f"{prefix}{n}"), fade=0.2) for n in range(1, len(lengths) + 1)]
    params = [trigger(f"{prefix}{n}") for n in range(1, len(lengths) + 1)]
    return controller(params, [layer("Base", states, any_state=entries)])


CONTROLLERS = {
    "striker_right": striker(mirror=False),
    "striker_left": striker(mirror=True),
    "non_striker": non_striker(),
    "bowler": bowler(),
    "keeper": keeper(),
    "fielder": fielder(),
    "umpire": umpire(),
    "square_leg_umpire": square_leg_umpire(),
    # The dismissed batsman's walk to the pavilion, by out gesture "O1".."O3".
    "batsman_walk_off": walk("O", "WalkOff", [4.5, 5.0, 4.0]),
    # The next batsman's walk to the crease, by entry gesture "E1".."E5".
    "batsman_walk_on": walk("E", "WalkOn", [4.0, 4.5, 3.8, 4.2, 4.0]),
    # The opening pair walking out together; the 3 s scene ends before most of these walks.
    "batsmen_entry": walk("E", "WalkOut", [3.2, 3.6, 3.0, 3.4, 3.2]),
    # The fielding side walking out, models given "G1".."G7".
    "fielders_entry": walk("G", "WalkOut", [1.1, 1.0, 1.2, 0.9, 1.1, 1.0, 1.2], loop=True),
}


# ----------------------------------------------------------------------------------------------------
# Output: short objects on one line, longer ones broken over lines.

def dump(value, indent=0, lead=0, width=118):
    """`lead` is how much of the line a key already takes before the value."""
    flat = json.dumps(value, separators=(", ", ": "))
    if indent + lead + len(flat) <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + dump(v, indent + 2) for v in value) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(v, indent + 2, len(k) + 4) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, c in CONTROLLERS.items():
        path = HERE / f"{name}.json"
        text = dump(c) + "\n"
        if not check:
            path.write_text(text)
        elif not path.exists() or path.read_text() != text:
            stale.append(path.name)
    if stale:
        print("generate.py: out of step with the tables (run it again): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
