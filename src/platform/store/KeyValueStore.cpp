/*
 * Keeps string, int and float values in a map guarded by a mutex and mirrors them to one JSON
 * file. OpenFile loads the file once before handing out the store; after that, reads come from
 * memory, and each Put or successful DeleteKey rewrites the whole file while holding the lock. A
 * file that cannot be used is renamed aside and the store starts empty. If even that fails,
 * writable_ turns false and the store works in memory, leaving the file untouched.
 */
#include "platform/store/KeyValueStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/store/Files.h"

namespace platform {
namespace {

constexpr std::string_view kCategory = "store";
constexpr std::string_view kFormat = "cricket-store";
constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxFileBytes = 4u << 20;

// The reason a file at `file` may not hold our secrets, or empty when it may.
std::string OwnerOnlyProblem(const std::filesystem::path& file) {
    // lstat looks at the link itself, so a symbolic link is refused as not being a regular file.
    struct stat info {};
    // A missing file is no problem here; the read that follows in Load reports it as Missing.
    if (::lstat(file.c_str(), &info) != 0) return {};
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    if (info.st_uid != ::geteuid()) return "belongs to another user";
    // 077 covers the group and other bits: mode 0644 leaves 044 and is tightened, while 0600
    // leaves 0 and passes.
    if ((info.st_mode & 077) != 0) {
        LogWarning(kCategory, file.string() + " was readable by others; made owner-only");
        if (::chmod(file.c_str(), 0600) != 0) return "cannot be made owner-only";
    }
    return {};
}

// Booleans, null, arrays and objects give an empty result, as do numbers that don't fit, and one
// such value makes Load set the whole file aside.
std::optional<std::variant<std::string, int, float>> ReadStoredValue(const Json& value) {
    constexpr auto kIntMax = static_cast<std::int64_t>(std::numeric_limits<int>::max());
    constexpr auto kIntMin = static_cast<std::int64_t>(std::numeric_limits<int>::min());
    if (value.is_string()) return value.get<std::string>();
    // Must come before is_number_integer, which is true for unsigned numbers too. Read as signed,
    // 18446744073709551615 would turn into -1 and slip through the range check; here it is
    // refused, as is 3000000000.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kIntMax)) return std::nullopt;
        return static_cast<int>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        if (number < kIntMin || number > kIntMax) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The range is tested as double because converting an out-of-range value such as 1e39 to
        // float is undefined.
        if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(number);
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<KeyValueStore> KeyValueStore::InMemory() {
    // Without a path, SaveLocked returns at once. Load must not run on such a store, since it
    // dereferences file_.
    return std::shared_ptr<KeyValueStore>(new KeyValueStore(std::nullopt, FileAccess::Normal));
}

std::shared_ptr<KeyValueStore> KeyValueStore::OpenFile(std::filesystem::path file, FileAccess access) {
    std::shared_ptr<KeyValueStore> store(new KeyValueStore(std::move(file), access));
    store->Load();
    return store;
}

KeyValueStore::KeyValueStore(std::optional<std::filesystem::path> file, FileAccess access)
    : file_(std::move(file)), access_(access) {}

bool KeyValueStore::persistent() const {
    std::lock_guard lock(mutex_);
    // Tells whether changes are meant to reach a file. A failed write does not alter the answer,
    // because SaveLocked leaves writable_ alone.
    return file_.has_value() && writable_;
}

// Takes no lock: OpenFile calls it before anyone else can hold the store. Each early return leaves
// values_ empty.
void KeyValueStore::Load() {
    const std::filesystem::path& file = *file_;
    if (file.has_parent_path() && !EnsurePrivateFolder(file.parent_path())) {
        LogError(kCategory, "cannot make the folder of " + file.string() + "; values are kept in memory only");
        writable_ = false;
        return;
    }
    if (access_ == FileAccess::OwnerOnly) {
        // Done before the contents are read, so a file with the wrong type or owner is not loaded.
        if (std::string problem = OwnerOnlyProblem(file); !problem.empty()) return SetAside(problem);
    }
    const FileRead read = ReadSmallFile(file, kMaxFileBytes);
    switch (read.status) {
        case FileRead::Status::Missing:
            // Normal on a first start; the first change creates the file.
            return;
        case FileRead::Status::TooLarge:
            return SetAside("is too large");
        case FileRead::Status::Unreadable:
            return SetAside("cannot be read");
        case FileRead::Status::Ok:
            break;
    }
    ParsedJson parsed = ParseNetworkJson(read.bytes, {.maxDepth = 4, .maxBytes = kMaxFileBytes});
    if (!parsed) return SetAside("is not JSON");
    const Json& root = *parsed.value;
    // find is called on an object alone. For any other root all three become end(), and the first
    // test below rejects the file before an iterator is dereferenced.
    const auto format = root.is_object() ? root.find("format") : root.end();
    const auto version = root.is_object() ? root.find("version") : root.end();
    const auto stored = root.is_object() ? root.find("values") : root.end();
    if (format == root.end() || *format != kFormat || version == root.end() || *version != kFormatVersion ||
        stored == root.end() || !stored->is_object()) {
        return SetAside("is not a store file of this game");
    }
    // Collected in a local map first, so that a bad entry halfway leaves the store empty instead
    // of partly filled.
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, value] : stored->items()) {
        std::optional<Value> read = ReadStoredValue(value);
        if (!read) return SetAside("holds a value of an unknown kind");
        values[key] = std::move(*read);
    }
    values_ = std::move(values);
}

// Keeps the unusable file for inspection instead of overwriting it with the next write.
void KeyValueStore::SetAside(const std::string& problem) {
    const std::filesystem::path& file = *file_;
    const std::filesystem::path kept = file.string() + ".bad";
    openProblem_ = file.string() + " " + problem;
    // rename replaces an earlier .bad file, so the latest one is kept. On success writable_ is
    // unchanged and the next change writes a fresh file under the old name.
    if (::rename(file.c_str(), kept.c_str()) == 0) {
        LogWarning(kCategory, openProblem_ + "; kept as " + kept.string() + ", starting empty");
    } else {
        // Stops SaveLocked from overwriting the file that could not be moved.
        writable_ = false;
        LogError(kCategory, openProblem_ + " and cannot be set aside; values are kept in memory only");
    }
}

template <typename T>
T KeyValueStore::Get(std::string_view key, T fallback) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    // There is no conversion between kinds: a key stored as int 3 and asked for as float gives the
    // fallback. The value is copied while the lock is held.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    return Get<std::string>(key, std::string(fallback));
}
int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    return Get<int>(key, fallback);
}
float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    return Get<float>(key, fallback);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}
void KeyValueStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity, and a null in their place would make the next Load set the
    // whole file aside. The value already stored under the key stays.
    if (!std::isfinite(value)) {
        LogError(kCategory, "a non-finite number was not stored under " + std::string(key));
        return;
    }
    Put(key, value);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    // An unknown key returns without touching the disk.
    if (found == values_.end()) return;
    values_.erase(found);
    SaveLocked();
}

// An existing key may change its kind, since the whole variant is replaced. The file is saved even
// when the new value equals the old one.
void KeyValueStore::Put(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    SaveLocked();
}

// The caller must hold mutex_, as Put and DeleteKey do. Writing under the lock keeps saves in the
// order of the changes, at the price that readers wait for the disk.
void KeyValueStore::SaveLocked() {
    if (!file_ || !writable_) return;
    Json values = Json::object();
    for (const auto& entry : values_) {
        const auto& key = entry.first;  // a plain name: clang 14 cannot capture a structured binding
        // Each alternative becomes its own JSON kind, which is how ReadStoredValue tells them
        // apart on loading.
        std::visit([&values, &key](const auto& v) { values[key] = v; }, entry.second);
    }
    const Json root = {{"format", kFormat}, {"version", kFormatVersion}, {"values", std::move(values)}};
    // After a failure memory is ahead of the file; since the full map is written each time, the
    // next successful save catches up.
    if (!WriteFileDurably(*file_, CompactPrint(root))) {
        LogError(kCategory, "cannot write " + file_->string() + "; the change is kept in memory only");
    }
}

}  // namespace platform
