/*
 * Forwards photo picking and sharing to the native bridge and turns a pick's answer into an event.
 * Both open calls go through Pick, whose callback leads to OnPhotoPick, and that raises the static
 * event for its listeners.
 */
#include "lobby/AndroidNativeAccessor.h"

#include "platform/object/Handle.h"
#include "platform/object/Methods.h"
#include "platform/sdk/NativeBridge.h"

namespace {

void Pick(AndroidNativeAccessor& self, bool galleryOnly) {
    platform::Handle<AndroidNativeAccessor> accessor(&self);
    // The callback keeps a handle instead of a raw pointer, so an answer that comes after the
    // accessor is gone is dropped.
    platform::Native::Instance()->PickPhoto(galleryOnly, [accessor](const std::string& path) {
        if (AndroidNativeAccessor* a = accessor.get()) a->OnPhotoPick(path);
    });
}

}  // namespace

void AndroidNativeAccessor::RegisterMethods() {
    platform::Methods::Register<AndroidNativeAccessor>("OnCameraOpen", &AndroidNativeAccessor::OnCameraOpen);
    platform::Methods::Register<AndroidNativeAccessor>("OnPhotoPick", &AndroidNativeAccessor::OnPhotoPick);
}

void AndroidNativeAccessor::OnCameraOpen() {
    Pick(*this, false);
}

void AndroidNativeAccessor::OnGalleryOpen() {
    Pick(*this, true);
}

void AndroidNativeAccessor::OnPhotoPick(const std::string& filePath) {
    OnPickPhotoFromGallery.Raise(filePath);
}

void AndroidNativeAccessor::ShowSharingPopups(const std::string& data, int imgOrvideo) {
    platform::Native::Instance()->Share(data, imgOrvideo);
}
