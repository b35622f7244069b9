// Typed values (string, int, float) by key, in memory or backed by one file that every write replaces durably.
// Contract: a value is read back only as the kind it was stored as (else the fallback); a corrupt or foreign file
// is reported, kept as "<file>.bad" and treated as empty; values are never logged. Any thread: each call is atomic
// (locked).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

enum class FileAccess {
    Normal,     // the user's preferences
    OwnerOnly,  // secrets: the file must be a regular file of this user, mode 0600 (tightened if looser)
};

class KeyValueStore {
public:
    static std::shared_ptr<KeyValueStore> InMemory();
    // Loads the file when it exists; its folder is made (0700) when missing.
    static std::shared_ptr<KeyValueStore> OpenFile(std::filesystem::path file, FileAccess access);

    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    bool HasKey(std::string_view key) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);  // a non-finite value is refused with a log line
    void DeleteKey(std::string_view key);

    // Why the file's earlier content was set aside at opening; empty when it was read (or absent).
    const std::string& openProblem() const { return openProblem_; }
    // False when writes reach memory only (the file could not be made or set aside).
    bool persistent() const;

private:
    using Value = std::variant<std::string, int, float>;

    KeyValueStore(std::optional<std::filesystem::path> file, FileAccess access);
    void Load();
    void SetAside(const std::string& problem);
    template <typename T>
    T Get(std::string_view key, T fallback) const;
    void Put(std::string_view key, Value value);
    void SaveLocked();

    std::optional<std::filesystem::path> file_;
    FileAccess access_;
    bool writable_ = true;
    std::string openProblem_;
    std::map<std::string, Value, std::less<>> values_;
    mutable std::mutex mutex_;
};

}  // namespace platform
