/*
 * Lets the player edit their name and picture and sends the result to the server. A picture comes
 * either from a stock tile, which leaves its address in newPicUrl, or from the gallery, which
 * leaves its bytes in Icondata; isPickFromGalary tells which of the two counts. Continue sends the
 * profile update in both cases, but a stock pick closes the screen on the update's answer, while a
 * gallery pick closes it when the separate upload succeeds. The name is read from the Name label
 * throughout, not from the input field.
 */
#include "social/AvatarScreen.h"

#include <fstream>
#include <iterator>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "lobby/AlertType.h"
#include "lobby/AndroidNativeAccessor.h"
#include "lobby/MainDashBoard.h"
#include "net/HalvexConfig.h"
#include "net/NetServices.h"
#include "net/Request.h"
#include "net/SocketHandler.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture.h"
#include "platform/json/Fields.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/object/Templates.h"
#include "platform/store/ProtectedStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/web/WebImage.h"
#include "social/SocialUi.h"

using Halvex::Cricket::Engine::Picture;
using Halvex::Cricket::Engine::UIScreen;

namespace {

// The name-validation message of the lobby ("Alert": minimum 4, maximum 10 characters).
constexpr int kNameValidation = 17;
// The stock avatars' grid: five tiles a row, from the top left.
constexpr std::size_t kGridColumns = 5;

// A name's length as the name rule counts it: UTF-16 code units.
std::size_t Utf16Length(const std::string& utf8) {
    // Counts without decoding, from the lead bytes alone. "é" (C3 A9) gives 1, as A9 is a
    // continuation byte; an emoji such as F0 9F 98 80 gives 2, as F0 passes both tests.
    std::size_t units = 0;
    for (const unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++units;  // the first byte of a character
        if ((c & 0xF8) == 0xF0) ++units;  // a character beyond the basic plane takes two
    }
    return units;
}

std::string Unquoted(std::string text) {
    // Takes off one pair of quotes: "abc" with its quotes is 5 long and becomes the 3 characters
    // from index 1. The length test keeps a single quote mark from counting as both ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

}  // namespace

// Buttons and fields find these methods by the strings, so a renamed method needs its string and
// the scene's definitions kept in step.
void AvatarScreen::RegisterMethods() {
    platform::Methods::Register<AvatarScreen>("OnTakeFromGallery", &AvatarScreen::OnTakeFromGallery);
    platform::Methods::Register<AvatarScreen>("OnChangeAndContinueButtonClick",
                                              &AvatarScreen::OnChangeAndContinueButtonClick);
    platform::Methods::Register<AvatarScreen>("OnCancel", &AvatarScreen::OnCancel);
    platform::Methods::Register<AvatarScreen>("OnUpdateUserName", &AvatarScreen::OnUpdateUserName);
    platform::Methods::Register<AvatarScreen>("SubmitTextFromInputField", &AvatarScreen::SubmitTextFromInputField);
    AvatarCell::RegisterMethods();
}

void AvatarScreen::Start() {
    // The empty list is what makes OpenScreen ask the server for the avatars.
    AvatarInfo.clear();
    _cells.clear();
    OpenScreen();
}

void AvatarScreen::OnEnable() {
    // Both subscriptions are paired with OnDisable, so a disabled screen gets neither event.
    AndroidNativeAccessor::OnPickPhotoFromGallery.Subscribe(this, &AvatarScreen::OnPhotoPick);
    CricketEventManager::OnUpdateUserName.Subscribe(this, &AvatarScreen::UpdateUserName);
}

void AvatarScreen::OnDisable() {
    AndroidNativeAccessor::OnPickPhotoFromGallery.Unsubscribe(this, &AvatarScreen::OnPhotoPick);
    CricketEventManager::OnUpdateUserName.Unsubscribe(this, &AvatarScreen::UpdateUserName);
}

void AvatarScreen::OpenScreen() {
    GS* gs = GS::Inst;
    // Stays false while the screen is open; CloseScreen sets it back to true.
    if (gs) gs->isCanTouchUI = false;
    if (platform::InputField* field = TxtFieldUserName.get()) {
        field->characterLimit = kMaxNameLength;
        if (gs && gs->userInfo) field->SetText(gs->userInfo->name);
    }
    if (gs && gs->userInfo) {
        SocialUi::SetText(Name, gs->userInfo->name);
        if (IMGLoader* picture = userpp.get()) {
            // A picture already held in PP is used before the address in PicUrl.
            if (gs->userInfo->PP) {
                picture->LoadIMG(gs->userInfo->PP);
            } else {
                picture->LoadIMG(gs->userInfo->PicUrl);
            }
        }
    }
    ShowProblem("");
    // When the list is already filled, a repeated call sends no request and only ends the busy
    // state.
    if (AvatarInfo.empty()) {
        RequestAvtarDataToServer();
    } else {
        SocialUi::Busy(false);
    }
}

void AvatarScreen::RequestAvtarDataToServer() {
    SocialUi::Busy(true);
    SendRequest("AVATAR", platform::Json::object());
}

void AvatarScreen::ReceivedAvatarDataFromServer(const platform::Json& e) {
    NeighbourCalls::Note("AvatarScreen.ReceivedAvatarDataFromServer");
    SocialUi::Busy(false);
    // The list grows by appending, so its old size is the index of the first new entry, and
    // GenerateAvatarIcons starts there. An answer without a "data" array adds nothing, and the
    // loop then ends at once.
    const std::size_t from = AvatarInfo.size();
    const platform::Json* data = e.is_object() && e.contains("data") ? &e["data"] : nullptr;
    if (data && data->is_array()) {
        for (const platform::Json& entry : *data) {
            const std::string url = Unquoted(SocialUi::Value(entry, "AvatarImage"));
            if (url.empty()) continue;  // a tile without a picture could only show the spinner
            AvatarInfo.push_back({Unquoted(SocialUi::Value(entry, "_id")), url});
        }
    }
    StartCoroutine(GenerateAvatarIcons(from));
}

platform::Routine AvatarScreen::GenerateAvatarIcons(std::size_t from) {
    for (std::size_t i = from; i < AvatarInfo.size(); ++i) {
        // Looked up again on each pass, because the panel may have gone during the wait between
        // tiles.
        platform::GameObject* panel = AvatarPanel.get();
        if (panel == nullptr) co_return;
        platform::GameObject* tile = platform::Instantiate(CellPrefeb, panel->transform());
        AvatarCell* cell = tile ? tile->GetComponent<AvatarCell>() : nullptr;
        if (cell == nullptr) co_return;
        // The index in AvatarInfo, not in the server's array, since entries without an address
        // were left out. SelectAvatar uses it for both AvatarInfo and _cells.
        cell->Id = static_cast<int>(i);
        if (auto* rect = tile->GetComponent<platform::RectTransform>()) {
            const float column = static_cast<float>(i % kGridColumns);
            const float row = static_cast<float>(i / kGridColumns);
            // Steps of 122 to the right and down from the top left tile. Tile 7 is column 2, row
            // 1, so it lands at x = -244 + 244 = 0 and y = 134 - 122 = 12.
            rect->SetAnchoredPosition({-244.f + 122.f * column, 134.f - 122.f * row});
        }
        if (IMGLoader* picture = cell->loader.get()) picture->LoadIMG(AvatarInfo[i].Url);
        _cells.emplace_back(cell);
        // Spreads the tiles out over time instead of making them all in one go.
        co_await platform::WaitForSeconds(0.05f);
    }
}

void AvatarScreen::SelectAvatar(int id) {
    // The negative test comes first, as a negative id cast to an unsigned size would turn into a
    // huge number.
    if (id < 0 || static_cast<std::size_t>(id) >= AvatarInfo.size()) return;
    isPickFromGalary = false;
    const std::size_t at = static_cast<std::size_t>(id);
    // Tiles are made one by one, so _cells can be shorter than AvatarInfo. The address below is
    // taken even when there is no tile to copy the picture from.
    if (at < _cells.size()) {
        if (AvatarCell* cell = _cells[at].get()) {
            if (platform::Image* icon = cell->Icon.get()) UpdateProfilePic(icon->sprite);
        }
    }
    newPicUrl = AvatarInfo[at].Url;
    ShowProblem("");
    // Raised once the choice is stored, so a listener that reads the screen sees the new address.
    OnSelectAvatar.Raise(id);
}

void AvatarScreen::OnTakeFromGallery() {
    SocialUi::Click();
    if (AndroidNativeAccessor* accessor = AndroidNativeAccessor::Inst) accessor->OnGalleryOpen();
}

// Tests the picked file before any member changes: a file that fails leaves the earlier choice,
// its bytes and the flag as they were, and only the problem line tells of it.
void AvatarScreen::OnPhotoPick(const std::string& filePath) {
    platform::LogInfo("AvatarScreen", "AvatarScreen-->" + filePath);
    SocialUi::Busy(false);
    const platform::WebImageLimits limits;
    std::ifstream file(filePath, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    if (file) {
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::string reason;
    // A view into `bytes` without a copy; it is not used again once the bytes have been moved
    // away.
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The decoded picture is thrown away, as this is only a test. When the file did not open or is
    // empty, the decoder is not called and `reason` stays empty, hence the fallback text in the
    // log.
    if (!file || bytes.empty() || !platform::DecodeWebImage(view, limits, &reason)) {
        platform::LogWarning("AvatarScreen", "the picked photo is not a picture we can show: " +
                                                 (reason.empty() ? std::string("unreadable file") : reason));
        ShowProblem("That photo could not be read. Pick a PNG or JPEG picture.");
        return;
    }
    // The bytes go up as picked: the server reads PNG and JPEG and checks them itself.
    Icondata = std::move(bytes);
    isPickFromGalary = true;
    ShowProblem("");
    UpdateProfilePic(PhotoSprite({0.f, 0.f}));
}

// Decodes Icondata afresh on each call and gives null when the decoding or the texture fails. The
// preview asks for a corner pivot, the icon handed out after the upload for a centred one.
Picture AvatarScreen::PhotoSprite(glm::vec2 pivot) const {
    const std::string_view view(reinterpret_cast<const char*>(Icondata.data()), Icondata.size());
    std::string reason;
    std::optional<platform::WebImage> image = platform::DecodeWebImage(view, {}, &reason);
    if (!image) return nullptr;
    std::shared_ptr<platform::Texture> texture =
        platform::Texture::Create(image->width, image->height, std::move(image->rgba), "photo");
    return texture ? platform::Sprite::FromTexture(texture, pivot) : nullptr;
}

// Copies the typed text into the Name label, which the length check and the update request read.
void AvatarScreen::OnUpdateUserName(const std::string& text) {
    SocialUi::SetText(Name, text);
}

bool AvatarScreen::NameAccepted() {
    // Only the minimum is tested here; the maximum is set as the input field's character limit in
    // OpenScreen. "José" takes 5 bytes but counts as 4 units, so it passes.
    if (Utf16Length(SocialUi::TextOf(Name)) >= kMinNameLength) return true;
    if (MainDashBoard* dashboard = MainDashBoard::Inst) {
        dashboard->ShowConformationMessage(static_cast<AlertType>(kNameValidation));
    }
    ShowProblem("Name must contain minimum 4 and maximum 10 characters.");
    return false;
}

void AvatarScreen::SubmitTextFromInputField(const std::string& /*text*/) {
    SocialUi::Click();
    if (!NameAccepted()) return;
    // Stores the name in the local user data at once; nothing is sent until Continue.
    if (GS* gs = GS::Inst; gs && gs->userInfo) gs->userInfo->name = SocialUi::TextOf(Name);
}

void AvatarScreen::UpdateUserName(const std::string& nm) {
    SocialUi::SetText(Name, nm);
}

void AvatarScreen::OnChangeAndContinueButtonClick() {
    SocialUi::Click();
    if (!NameAccepted()) return;
    ProfileUpdateRequestToSetver();
}

void AvatarScreen::ProfileUpdateRequestToSetver() {
    ShowProblem("");
    // The flag is not cleared here, so after a failed upload another press of Continue posts the
    // photo again.
    if (isPickFromGalary) {
        StartCoroutine(UploadFile());
        // Cleared before the request is built, so "pp" goes out empty for a gallery photo instead
        // of naming a stock avatar picked earlier. It is also empty when no picture was picked.
        newPicUrl.clear();
    }
    SendRequest("UPDATEAPROFILE", platform::Json{{"un", SocialUi::TextOf(Name)}, {"pp", newPicUrl}});
    SocialUi::Busy(true);
}

// Posts the photo and waits for the answer. Each failure shows a problem and returns without
// closing the screen, so the player can try again.
platform::Routine AvatarScreen::UploadFile() {
    const GS* gs = GS::Inst;
    std::vector<platform::HttpTextField> fields{
        {"id", gs && gs->userInfo ? gs->userInfo->ID : std::string()},
        {"tok", platform::ProtectedStore::GetString(SocketHandler::kSessionTokenKey, "")}};
    // Copies the bytes, because Icondata is needed again for the icon after success and for
    // another try after a failure.
    std::vector<platform::HttpFileField> files{{"photos", "photo", Icondata, ""}};
    platform::HttpRequestHandle upload =
        NetServices::Http().PostMultipart(HalvexConfig::BaseURL + "upload", std::move(fields), std::move(files));
    // The lambda may hold a reference to `upload`, as the local lives in the coroutine's frame
    // while it is suspended.
    co_await platform::WaitFor{[&upload] { return upload->done(); }};
    SocialUi::Busy(false);
    // Status 0 with an error means that no HTTP answer came, which is shown as a connection
    // problem. An answer with an error status is handled by the next test.
    if (upload->error() && upload->status() == 0) {
        platform::LogWarning("AvatarScreen", "Error during upload: " + upload->errorText());
        ShowProblem("The photo could not be sent. Check your connection and try again.");
        co_return;
    }
    if (upload->status() >= 400) {
        platform::LogWarning("AvatarScreen", "upload refused with status " + std::to_string(upload->status()));
        ShowProblem("The server refused this photo. Try a smaller PNG or JPEG picture.");
        co_return;
    }
    platform::LogInfo("AvatarScreen", "Upload Success->" + upload->body());
    platform::ParsedJson answer = platform::ParseNetworkJson(upload->body());
    if (!answer || !answer.value->is_object()) {
        ShowProblem("The server's answer to the upload could not be read.");
        co_return;
    }
    const platform::Json& reply = *answer.value;
    const bool uploaded = SocialUi::Flag(reply, "isUploaded");
    const std::string image = Unquoted(SocialUi::Value(reply, "image"));
    // A good status is not enough: the reply must also set "isUploaded" and name the stored image,
    // which becomes the user's picture address.
    if (!uploaded || image.empty()) {
        ShowProblem("The server refused this photo. Try a smaller PNG or JPEG picture.");
        co_return;
    }
    if (GS* game = GS::Inst; game && game->userInfo) game->userInfo->PicUrl = image;
    const Picture sprite = PhotoSprite({0.5f, 0.5f});
    UpdateProfilePic(sprite);
    CricketEventManager::UpdateUserIcon(sprite);
    // Last, because it destroys this screen's object, and the steps above still use its members.
    CloseScreen();
}

// After a gallery pick the screen stays open here, since UploadFile closes it. BackToProfile does
// not run on that path, so the name is stored here instead.
void AvatarScreen::ReceivedProfileUpdateFromServer() {
    NeighbourCalls::Note("AvatarScreen.ReceivedProfileUpdateFromServer");
    const std::string name = SocialUi::TextOf(Name);
    if (isPickFromGalary) {
        if (GS* gs = GS::Inst; gs && gs->userInfo) gs->userInfo->name = name;
        CricketEventManager::UpdateUserName(name);
    } else {
        CricketEventManager::UpdateUserName(name);
        BackToProfile();
    }
}

void AvatarScreen::BackToProfile() {
    if (GS* gs = GS::Inst; gs && gs->userInfo) {
        gs->userInfo->name = SocialUi::TextOf(Name);
        // Empty when no stock avatar was picked; the user then keeps the address they had.
        if (!newPicUrl.empty()) gs->userInfo->PicUrl = newPicUrl;
    }
    Picture shown;
    if (IMGLoader* picture = userpp.get()) {
        // Passes on the sprite the preview is showing, so the lobby's icon needs no new download.
        // It stays null if the loader or its image is gone.
        if (platform::Image* icon = picture->icon.get()) shown = icon->sprite;
    }
    CricketEventManager::UpdateUserIcon(shown);
    CloseScreen();
    SocialUi::Busy(false);
}

void AvatarScreen::UpdateProfilePic(const Picture& sprite) {
    // Goes through the loader, whose icon BackToProfile reads back later.
    if (IMGLoader* picture = userpp.get()) picture->LoadIMG(sprite);
}

// Leaves without sending anything; the picked address and photo bytes are members and go with the
// screen.
void AvatarScreen::OnCancel() {
    SocialUi::Click();
    CloseScreen();
    SocialUi::Busy(false);
}

// The shared way out for cancel, a stock pick and a finished upload. It gives touch back to the
// lobby and destroys the object last; its callers use no member of the screen afterwards.
void AvatarScreen::CloseScreen() {
    SocialUi::LoadPreviousScreen();
    if (GS* gs = GS::Inst) {
        gs->isCanTouchUI = true;
        gs->PrevScreen = UIScreen::Dashboard;
    }
    platform::Destroy(gameObject());
}

// An empty text clears the line, which is done on opening, on a new pick and before each update
// request.
void AvatarScreen::ShowProblem(const std::string& text) {
    SocialUi::SetText(Problem, text);
}
