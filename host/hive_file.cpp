/*
 * Reads and changes the user's REGEDIT4 hive file. Load treats a missing file as an empty hive and
 * refuses text that IsRewritableHiveText rejects. Modify creates the folder, resolves symbolic
 * links, and passes a closure to platform::WriteLocked, so the reread, the change and the atomic
 * replace all happen under the lock. WriteString is Modify with a single SetStringValue call.
 */
#include "host/hive_file.h"

#include <cerrno>

#include "common/file_io.h"
#include "host/hive_file_platform.h"

namespace reg {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHiveName = "HKEY_CURRENT_USER.reg";

}  // namespace

std::string FailureText(const HiveFailure& failure) {
    std::string reason;
    // The two own error numbers get their own text; every other number goes to files::ErrorText.
    switch (failure.error) {
        case kNotRegedit4:
            reason = "not a REGEDIT4 file, left as it is";
            break;
        case kReadOnly:
            reason = "the file is read-only";
            break;
        default:
            reason = files::ErrorText(failure.error);
    }
    return files::PathText(failure.file) + ": " + reason;
}

fs::path DefaultHivePath() {
    return platform::UserSettingsFolder() / "orvel" / kHiveName;
}

HiveFile::HiveFile(fs::path path) : path_(std::move(path)) {}

fs::path HiveFile::Path() const {
    // An empty path is looked up again at each call, so a change of environment applies at the
    // next access.
    return path_.empty() ? DefaultHivePath() : path_;
}

std::optional<Hive> HiveFile::Load(HiveFailure* failure) const {
    const fs::path path = Path();
    files::ReadResult file = files::ReadWholeFile(path);
    int error = file.error;
    // A missing file is not a failure but an empty hive, so ReadString reports the value as
    // absent.
    if (error == ENOENT) return Hive{};
    // The text check runs only after a successful read, so a read error keeps its own number.
    if (error == 0 && !IsRewritableHiveText(file.bytes)) error = kNotRegedit4;
    if (error != 0) {
        if (failure != nullptr) *failure = HiveFailure{error, path};
        return std::nullopt;
    }
    return ParseHive(file.bytes);
}

std::optional<std::string> HiveFile::ReadString(std::string_view keyPath,
                                                std::string_view name) const {
    // The failure detail is dropped here, so an unreadable hive and a missing value both come back
    // absent.
    std::optional<Hive> hive = Load();
    if (!hive) return std::nullopt;
    return ReadStringValue(*hive, keyPath, name);
}

std::optional<HiveFailure> HiveFile::WriteString(std::string_view keyPath, std::string_view name,
                                                 std::string_view value) {
    return Modify([&](Hive& hive, bool& refused) {
        // A false return from SetStringValue is marked as refused, which Modify reports as EINVAL.
        refused = !SetStringValue(hive, keyPath, name, value);
        return !refused;
    });
}

std::optional<HiveFailure> HiveFile::Modify(
    const std::function<bool(Hive&, bool& refused)>& change) {
    const fs::path path = Path();
    const fs::path folder = files::FolderOf(path);
    // The folder must exist before the lock file beside the hive can be created.
    if (int error = files::MakeFolders(folder)) return HiveFailure{error, folder};
    // The file itself, where a symbolic link points.
    const fs::path target = files::ResolveLinks(path);
    return platform::WriteLocked(path, target, [&]() -> std::optional<HiveFailure> {
        files::RemoveLeftoverTemporaryFiles(target);
        files::ReadResult file = files::ReadWholeFile(target);
        // A missing hive goes on as a new one. Rereading under the lock, instead of using an
        // earlier Load, keeps the values other writers stored.
        if (file.error != 0 && file.error != ENOENT) return HiveFailure{file.error, path};
        if (!IsRewritableHiveText(file.bytes)) return HiveFailure{kNotRegedit4, path};
        Hive hive = ParseHive(file.bytes);
        bool refused = false;
        // When change returns false without setting refused, nothing changed, so the file is left
        // as it is and no failure is returned.
        if (!change(hive, refused)) {
            if (refused) return HiveFailure{EINVAL, path};
            return std::nullopt;
        }
        // Failures are reported about the path the caller named, not the link's target.
        if (int error = files::ReplaceFileAtomically(target, SerializeHive(hive)))
            return HiveFailure{error, path};
        return std::nullopt;
    });
}

}  // namespace reg
