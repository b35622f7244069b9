// The own name and picture editor, opened from the own profile's "edit" button: the name field, the picture on
// show, the stock avatars of "AVATAR" / "AVATARR" as tiles, and a gallery button that picks a photo through the
// native bridge. Continue sends "UPDATEAPROFILE" {"un", "pp"}; a gallery photo is posted to the server's "upload"
// form with the session token and the screen closes on its successful answer, otherwise on "UPDATEAPROFILER".
// A file that is no picture, a refused or failed upload and an unreadable answer are shown in the screen's
// problem line; the screen stays so Continue can be pressed again.
// Contract: main thread. Published in AvatarScreen::Inst while it exists; the scene's template "AvatarScreenPrebf"
// builds it over the parked profile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CricketEvent.h"
#include "net/IMGLoader.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "social/AvatarCell.h"

class AvatarScreen : public platform::Published<AvatarScreen> {
public:
    struct AvatarContent {
        std::string ID;
        std::string Url;
    };

    platform::Handle<platform::GameObject> AvatarPanel;
    std::string CellPrefeb = "AvatarCellPrefeb";
    platform::Handle<platform::InputField> TxtFieldUserName;
    platform::Handle<platform::Text> Name;
    platform::Handle<IMGLoader> userpp;
    platform::Handle<platform::Text> Problem;
    CricketEvent<int> OnSelectAvatar;
    std::vector<AvatarContent> AvatarInfo;
    std::vector<platform::Handle<AvatarCell>> _cells;
    std::string newPicUrl;
    std::vector<std::uint8_t> Icondata;
    bool isPickFromGalary = false;

    static constexpr std::size_t kMinNameLength = 4;
    static constexpr int kMaxNameLength = 10;

    static void RegisterMethods();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OpenScreen();
    void RequestAvtarDataToServer();
    void ReceivedAvatarDataFromServer(const platform::Json& e);
    void SelectAvatar(int id);
    void OnTakeFromGallery();
    void OnPhotoPick(const std::string& filePath);
    void OnUpdateUserName(const std::string& text);
    void SubmitTextFromInputField(const std::string& text);
    void UpdateUserName(const std::string& nm);
    void OnChangeAndContinueButtonClick();
    void ProfileUpdateRequestToSetver();
    void ReceivedProfileUpdateFromServer();
    void BackToProfile();
    void UpdateProfilePic(const Halvex::Cricket::Engine::Picture& sprite);
    void OnCancel();
    void CloseScreen();

private:
    platform::Routine GenerateAvatarIcons(std::size_t from);
    platform::Routine UploadFile();
    bool NameAccepted();
    void ShowProblem(const std::string& text);
    Halvex::Cricket::Engine::Picture PhotoSprite(glm::vec2 pivot) const;
};
