/*
 * Schedules the object's removal once, when its Start runs.
 */
#include "net/DestroySelf.h"

#include "platform/object/GameObject.h"

void DestroySelf::Start() {
    platform::Destroy(gameObject(), kLifeSeconds);
}
