/*
 * Shows the panel by setting its local scale to one.
 */
#include "net/AnotherFBLoginAlert.h"

#include "platform/object/GameObject.h"

void AnotherFBLoginAlert::OnShow() {
    transform()->SetLocalScale(platform::Vector3(1.f));
}
