// The phone's own pickers and sheets the game reaches: a photo picker answered with the picked file's path, a
// share sheet for a text, the local-notification alarm that the game stops, and the store page of a game. The desktop
// bridge picks the file named by the environment variable CRICKET_PICK_PHOTO (a path; nothing is picked without it),
// shares by logging the text and opening its last line when it is an address, and has no alarm to stop. The fake
// records every call and answers a pick with the path a test gives it. Contract: main thread; a pick's answer is
// delivered later, on the main thread, by the caller's pump.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class NativeBridge {
public:
    using Picked = std::function<void(const std::string& path)>;
    virtual ~NativeBridge() = default;
    // "OpenGallery" (camera or gallery) and "OpenGallery_real" (gallery only).
    virtual void PickPhoto(bool galleryOnly, Picked picked) = 0;
    virtual void Share(const std::string& text, int imgOrvideo) = 0;
    virtual void StopAlarm() = 0;
    virtual void OpenUrl(const std::string& url) = 0;
};

class DesktopNativeBridge final : public NativeBridge {
public:
    void PickPhoto(bool galleryOnly, Picked picked) override;
    void Share(const std::string& text, int imgOrvideo) override;
    void StopAlarm() override {}
    void OpenUrl(const std::string& url) override;
};

class FakeNativeBridge final : public NativeBridge {
public:
    std::vector<std::string> calls;  // "OpenGallery", "OpenGallery_real", "Share_call", "stopAlarm", "OpenUrl"
    std::vector<std::string> shared;
    std::vector<std::string> opened;
    std::string pickAnswer;  // the path a pick answers with; empty answers nothing
    void PickPhoto(bool galleryOnly, Picked picked) override;
    void Share(const std::string& text, int imgOrvideo) override;
    void StopAlarm() override { calls.emplace_back("stopAlarm"); }
    void OpenUrl(const std::string& url) override {
        calls.emplace_back("OpenUrl");
        opened.push_back(url);
    }
};

class Native {
public:
    static void Install(std::shared_ptr<NativeBridge> bridge);
    static std::shared_ptr<NativeBridge> Instance();  // the desktop bridge until one is installed
};

}  // namespace platform
