// The bridge to the phone's own pickers and sheets, behind the platform's native-bridge interface: the photo
// picker (its answer OnPhotoPick raises OnPickPhotoFromGallery with the picked file's path, for every listener),
// the share sheet for a text, and stopping the local-notification alarm. The desktop bridge picks a picture by
// a file path and shares by the clipboard and the browser; tests install a scriptable fake.
// Contract: main thread. Published in AndroidNativeAccessor::Inst.
#pragma once

#include <string>

#include "core/CricketEvent.h"
#include "platform/object/Published.h"

class AndroidNativeAccessor : public platform::Published<AndroidNativeAccessor> {
public:
    static inline CricketEvent<const std::string&> OnPickPhotoFromGallery;

    static void RegisterMethods();

    void OnCameraOpen();
    void OnGalleryOpen();
    void OnPhotoPick(const std::string& filePath);
    void ShowSharingPopups(const std::string& data, int imgOrvideo);
};
