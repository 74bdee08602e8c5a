// The simulated file system: Windows paths mapped onto the host folder, with
// the failures the install and uninstall runs meet on Windows.
#include "SimFileSystem.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <utility>

#include "SimFolderHandle.h"
#include "Wildcard.h"
#include "platform/Shell.h"

namespace fs = std::filesystem;

namespace platform::sim {
namespace {

[[noreturn]] void Fail(ErrorKind kind, const std::string& what, const std::string& path) {
    throw PlatformError(kind, what + ": " + path);
}

char DriveLetter(char letter) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

// Locks are kept by host path; Windows names ignore case.
std::string LockKey(const fs::path& host) {
    // The whole normalised path is lowered, so C:\App\a.dll and c:\app\A.DLL share one key. The
    // key is only text: it needs no existing file, and a mark made with it stays on the name when
    // the file is deleted or replaced, unless the code moves or erases it.
    return Lower(host.lexically_normal().string());
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool ValidName(const std::string& name, bool wildcards) {
    // Read as unsigned char so that bytes above 127 do not count as control characters. The colon
    // of a drive has been cut off by then, so one that is still in a name is an error.
    for (unsigned char c : name) {
        if (c < 32 || std::string_view("<>:\"|").find(c) != std::string_view::npos) return false;
        if (!wildcards && (c == '*' || c == '?')) return false;
    }
    return true;
}

bool HasWildcard(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

// The host entry in `folder` whose name equals `name` ignoring case, preferring
// an exact match; `name` itself when there is none.
std::string HostName(const fs::path& folder, const std::string& name) {
    // The error_code overloads keep a missing or unreadable folder from throwing here; the name
    // comes back as given, and the caller's own checks then report what is missing.
    std::error_code ec;
    // Most names are given as they were made: one look-up, not a listing.
    if (fs::exists(fs::symlink_status(folder / name, ec))) return name;
    if (!fs::is_directory(folder, ec)) return name;
    std::string found;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string candidate = entry.path().filename().string();
        if (candidate == name) return name;
        if (found.empty() && SameName(candidate, name)) found = candidate;
    }
    return found.empty() ? name : found;
}

bool IsReadOnly(const fs::path& host) {
    std::error_code ec;
    const auto status = fs::symlink_status(host, ec);
    if (ec || fs::is_symlink(status)) return false;
    // The owner's write bit plays the part of the read-only attribute. Neither a link nor a
    // missing entry counts as read-only, so a target that does not exist yet passes
    // RequireReplaceable.
    return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// A link whose target is a folder (or is gone) stands for a junction or a
// folder link, which Windows lists and removes as a folder entry.
bool IsFolderLink(const fs::path& host) {
    std::error_code ec;
    const auto target = fs::status(host, ec);
    return fs::is_directory(target) || !fs::exists(target);
}

}  // namespace

SimFileSystem::SimFileSystem(fs::path hostRoot, Faults& faults)
    : hostRoot_(std::move(hostRoot)), faults_(faults) {
    fs::create_directories(hostRoot_);
    AddDrive('C');
    // The callback keeps a pointer to this object, which therefore has to stay in place and
    // outlive any power cut that `faults_` reports.
    faults_.OnPowerCut([this] { LoseUnflushedData(); });
}

std::string SimFileSystem::EntryName(const fs::path& folder, const std::string& name) const {
    // The key joins folder and alias, so the same short name can stand for different entries in
    // two folders. An alias is looked up before the disk and wins over an entry that really has
    // that name.
    const auto alias = aliases_.find(LockKey(folder / name));
    return alias != aliases_.end() ? alias->second : HostName(folder, name);
}

// Takes off the drive letter, splits the rest into names as plain text, then walks down the host
// folders, matching each name to its entry. Neither the drive nor the path has to exist for this
// to succeed: callers ask RequireDrive and the status functions afterwards. Only the form of the
// path is judged here.
SimFileSystem::Resolved SimFileSystem::Resolve(const std::string& windowsPath,
                                               bool wildcardLeaf) const {
    if (windowsPath.empty()) Fail(ErrorKind::NotFound, "empty path", windowsPath);
    if (windowsPath.size() >= 2 && IsSeparator(windowsPath[0]) && IsSeparator(windowsPath[1])) {
        Fail(ErrorKind::NotFound, "network paths are not simulated", windowsPath);
    }
    Resolved r;
    std::string rest = windowsPath;
    if (windowsPath.size() >= 2 && windowsPath[1] == ':' &&
        std::isalpha(static_cast<unsigned char>(windowsPath[0]))) {
        r.drive = DriveLetter(windowsPath[0]);
        rest = windowsPath.substr(2);
    } else {
        // A rooted or relative path lies on the current drive; the current
        // folder is always its root.
        r.drive = currentDrive_;
    }

    std::vector<std::string> names;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = start;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        std::string name = rest.substr(start, end - start);
        // Steps back are taken on the text, without asking whether the folder left behind exists,
        // and at the root they do nothing. C:\App\\x\..\y.dll gives App and y.dll; the empty names
        // from doubled or trailing separators are dropped.
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(std::move(name));
        }
        start = end + 1;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const bool last = i + 1 == names.size();
        // Only the last name may hold * or ?, and only when the caller passes wildcardLeaf, as
        // DeleteFiles does.
        if (!ValidName(names[i], last && wildcardLeaf)) {
            Fail(ErrorKind::Invalid, "invalid name", windowsPath);
        }
    }

    r.host = hostRoot_ / std::string(1, r.drive);
    for (size_t i = 0; i < names.size(); ++i) {
        const bool last = i + 1 == names.size();
        if (last) {
            r.parent = r.host;
            r.leaf = names[i];
        }
        // Each look-up needs the host path built so far, so the names have to be resolved from
        // left to right. A pattern is joined unchanged, because it names no single entry.
        r.host /= (last && HasWildcard(names[i])) ? names[i] : EntryName(r.host, names[i]);
    }
    if (names.empty()) r.parent = r.host;
    return r;
}

SimFileSystem::Resolved SimFileSystem::ResolveOnReadyDrive(const std::string& path) const {
    // The length is judged first: a path that is too long fails as Invalid even when its drive is
    // missing or not ready.
    RequireShortPath(path);
    const Resolved r = Resolve(path);
    RequireDrive(r.drive, path);
    return r;
}

void SimFileSystem::RequireDrive(char letter, const std::string& path) const {
    const auto drive = drives_.find(letter);
    if (drive == drives_.end()) Fail(ErrorKind::NotFound, "no such drive", path);
    if (!drive->second) Fail(ErrorKind::Unavailable, "the device is not ready", path);
}

// A length equal to kMaxPath already fails, as the Windows limit of that name includes the
// terminating null.
void SimFileSystem::RequireShortPath(const std::string& path) {
    // The limit holds for the string as given, before doubled separators or
    // ".." are taken out, as the ANSI functions convert it whole.
    if (path.size() >= static_cast<std::size_t>(kMaxPath))
        Fail(ErrorKind::Invalid, "the file name or path is too long", path);
}

bool SimFileSystem::IsLocked(const fs::path& host) const {
    // A brief lock counts as a full one until FreeForRename has used up its tries.
    return locked_.count(LockKey(host)) != 0 || brieflyLocked_.count(LockKey(host)) != 0;
}

bool SimFileSystem::IsHidden(const fs::path& host) const {
    return hidden_.count(LockKey(host)) != 0;
}

bool SimFileSystem::IsSystem(const fs::path& host) const {
    return system_.count(LockKey(host)) != 0;
}

void SimFileSystem::RequireWritable(const fs::path& host, const std::string& path) const {
    // The lock test is separate because CopyChecked needs the attribute tests alone for its
    // target: there a lock matters only at the rename, and a brief one may be gone by then.
    RequireReplaceable(host, path);
    if (IsLocked(host)) Fail(ErrorKind::AccessDenied, "in use", path);
}

void SimFileSystem::RequireReplaceable(const fs::path& host, const std::string& path) const {
    // Windows refuses to overwrite a hidden file as it does a read-only one.
    if (IsReadOnly(host)) Fail(ErrorKind::AccessDenied, "read-only", path);
    if (IsHidden(host)) Fail(ErrorKind::AccessDenied, "hidden", path);
    if (protected_.count(LockKey(host))) Fail(ErrorKind::AccessDenied, "access is denied", path);
}

// Each failed try takes one off the brief locks on both names. With LockBriefly(path, 2) the first
// two tries find the file busy and the next test finds it free, if kRenameTries allows two. A lock
// made by Lock has no count and outlasts them all. The test after the loop sees a lock that the
// last try let go.
bool SimFileSystem::FreeForRename(const fs::path& temp, const fs::path& target) {
    for (int tried = 0; tried < kRenameTries; ++tried) {
        if (!IsLocked(temp) && !IsLocked(target)) return true;
        for (const auto& held : {LockKey(temp), LockKey(target)}) {
            const auto brief = brieflyLocked_.find(held);
            if (brief != brieflyLocked_.end() && --brief->second == 0) brieflyLocked_.erase(brief);
        }
    }
    return !IsLocked(temp) && !IsLocked(target);
}

void SimFileSystem::Copy(const std::string& source, const std::string& target, CopyCheck* check) {
    CopyAs(source, target, false, check);
}

void SimFileSystem::CopyFlushed(const std::string& source, const std::string& target,
                                CopyCheck* check) {
    CopyAs(source, target, true, check);
}

void SimFileSystem::CopyAs(const std::string& source, const std::string& target, bool flush,
                           CopyCheck* check) {
    // Matched once for the whole copy. A plain error is thrown before any path is looked at; a
    // kill or a byte limit is carried down to WriteTemporary, since it has to strike in the middle
    // of the writing.
    const std::optional<FaultRule> fault = faults_.Match("Copy", source, target);
    if (fault && !fault->kill && !fault->afterBytes) {
        throw PlatformError(fault->error, "injected fault: Copy " + source);
    }
    try {
        CopyChecked(source, target, fault, flush, check);
    } catch (const PlatformError&) {
        // A process killed here dies whether or not the copy could have worked.
        if (fault && fault->kill) throw ProcessKilled{};
        throw;
    }
}

// The target is never written in place. The bytes go to a temporary, which is checked, flushed if
// asked, given its attributes and only then renamed over the target, so a failure before the
// rename leaves the old target as it was. The order of the tests decides which error is reported
// when several apply.
void SimFileSystem::CopyChecked(const std::string& source, const std::string& target,
                                const std::optional<FaultRule>& fault, bool flush,
                                CopyCheck* check) {
    RequireShortPath(source);
    RequireShortPath(target);
    const Resolved from = Resolve(source);
    const Resolved to = Resolve(target);
    RequireDrive(from.drive, source);
    RequireDrive(to.drive, target);

    std::error_code ec;
    // status() follows links, so a link to a file is copied as the file it points to, and a link
    // whose target is gone counts as a missing source.
    const auto fromStatus = fs::status(from.host, ec);
    if (!fs::exists(fromStatus)) Fail(ErrorKind::NotFound, "source missing", source);
    if (fs::is_directory(fromStatus)) Fail(ErrorKind::AccessDenied, "source is a folder", source);
    if (to.leaf.empty()) Fail(ErrorKind::AccessDenied, "target is a folder", target);
    if (!fs::is_directory(to.parent, ec))
        Fail(ErrorKind::NotFound, "target folder missing", target);
    const auto toStatus = fs::status(to.host, ec);
    if (fs::exists(toStatus)) {
        if (fs::is_directory(toStatus)) Fail(ErrorKind::AccessDenied, "target is a folder", target);
        // Copying a file onto itself is a sharing violation on Windows.
        if (fs::equivalent(from.host, to.host, ec))
            Fail(ErrorKind::AccessDenied, "same file", target);
        RequireReplaceable(to.host, target);
    }

    const std::string tempPath = CopyTemporaryFor(target);
    RequireShortPath(tempPath);
    const fs::path temp = Resolve(tempPath).host;
    const auto tempStatus = fs::symlink_status(temp, ec);
    if (fs::exists(tempStatus)) {
        // A temporary left by a killed copy is cleared away below. symlink_status() does not
        // follow links, so a link under this name is refused here instead of being written
        // through.
        if (!fs::is_regular_file(tempStatus))
            Fail(ErrorKind::AccessDenied, "the temporary name is taken", tempPath);
        RequireWritable(temp, tempPath);
        fs::remove(temp, ec);
    }
    // Listed before the first byte is written, so that a kill or a power cut part-way through
    // finds the file already counted as not durable.
    unflushed_[LockKey(temp)] = temp;
    WriteTemporary(from.host, temp, fault, target, check);
    // WriteTemporary has handed over all the bytes by now. Asking before the rename means that a
    // rejected copy costs only the temporary and not the old target.
    if (check && !check->Accepts()) {
        DiscardTemporary(temp, tempPath);
        unflushed_.erase(LockKey(temp));
        Fail(ErrorKind::NotAsExpected, "the copy's bytes are not the ones expected", target);
    }
    if (flush) {
        try {
            faults_.ThrowIfFailing("Flush", tempPath);
        } catch (const PlatformError&) {
            DiscardTemporary(temp, tempPath);
            throw;
        }
        // Has to happen before the rename, which passes the temporary's state on to the target: no
        // longer listed here, the target will keep its bytes through a power cut.
        unflushed_.erase(LockKey(temp));
    }
    // The copy takes the source's attributes, the read-only one included.
    fs::permissions(temp, fs::perms::owner_write,
                    IsReadOnly(from.host) ? fs::perm_options::remove : fs::perm_options::add, ec);
    // The only place in this file that reports InUse. Other operations refuse a locked file as
    // AccessDenied, so a caller can tell this case apart.
    if (!FreeForRename(temp, to.host)) {
        fs::remove(temp, ec);
        unflushed_.erase(LockKey(temp));
        Fail(ErrorKind::InUse, "in use", target);
    }
    // The rename replaces an existing target, so it need not be deleted first and a failed rename
    // does not leave the caller without one.
    fs::rename(temp, to.host, ec);
    if (ec) {
        DiscardTemporary(temp, tempPath);
        Fail(ErrorKind::Other, "cannot replace the target", target);
    }
    // The rename itself is written through; the bytes are as durable as the
    // temporary's were.
    if (unflushed_.erase(LockKey(temp)) != 0)
        unflushed_[LockKey(to.host)] = to.host;
    else
        unflushed_.erase(LockKey(to.host));
    // These marks belong to names and do not move with the rename. Each is copied from the source
    // or cleared; without the clearing, the new file would inherit the system mark of the one it
    // replaced.
    for (auto* attribute : {&hidden_, &system_}) {
        if (attribute->count(LockKey(from.host)))
            attribute->insert(LockKey(to.host));
        else
            attribute->erase(LockKey(to.host));
    }
    // The version follows the same rule: a source without one must leave the target without one,
    // not with that of the old file.
    const auto version = versions_.find(LockKey(from.host));
    if (version != versions_.end())
        versions_[LockKey(to.host)] = version->second;
    else
        versions_.erase(LockKey(to.host));
}

void SimFileSystem::WriteTemporary(const fs::path& from, const fs::path& temp,
                                   const std::optional<FaultRule>& fault, const std::string& target,
                                   CopyCheck* check) {
    std::ifstream in(from, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) Fail(ErrorKind::Other, "cannot read the source", target);
    std::uintmax_t length = bytes.size();
    bool cutOff = false;
    if (fault) {
        // A byte limit wins; a kill without one stops halfway, so 1000 bytes leave 500. A limit
        // beyond the size cuts nothing: with afterBytes 2000 and no kill, all 1000 bytes are
        // written and the copy goes on. A kill counts as cut off even when every byte was written.
        const std::uintmax_t written =
            fault->afterBytes.value_or(fault->kill ? bytes.size() / 2 : bytes.size());
        cutOff = fault->kill || written < bytes.size();
        length = std::min<std::uintmax_t>(written, bytes.size());
    }
    {
        // The block ends the stream's life, so the buffered bytes are in the file before a fault
        // is raised or the caller goes on to the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(length));
        if (!out) {
            out.close();
            std::error_code ec;
            DiscardTemporary(temp, CopyTemporaryFor(target));
            Fail(ErrorKind::Other, "cannot write", target);
        }
    }
    if (!cutOff) {
        // The check sees the bytes read from the source, not the temporary read back, and it sees
        // them only when the writing was complete.
        if (check) check->Add(bytes.data(), static_cast<std::size_t>(length));
        return;
    }
    // A killed process cleans up nothing: the partial temporary stays on the disk and in
    // `unflushed_`, where the next copy to the same target has to deal with it. A full disk,
    // below, does discard it.
    if (fault->kill) throw ProcessKilled{};
    std::error_code ec;
    DiscardTemporary(temp, CopyTemporaryFor(target));
    Fail(ErrorKind::Other, "there is not enough space on the disk", target);
}

// Reports no failure, so the error that led here is the one the caller sees. A locked temporary
// cannot go now; its Windows path is queued for the next restart, unless a fault on MoveFileEx
// forbids it, and then the file simply stays.
void SimFileSystem::DiscardTemporary(const fs::path& temp, const std::string& tempPath) {
    if (!IsLocked(temp)) {
        std::error_code ec;
        fs::remove(temp, ec);
        return;
    }
    // MoveFileEx with MOVEFILE_DELAY_UNTIL_REBOOT: only an administrator may.
    if (!faults_.Check("MoveFileEx", tempPath)) deletesAtRestart_.push_back(tempPath);
}

bool SimFileSystem::SameContent(const std::string& first, const std::string& second) {
    faults_.ThrowIfFailing("SameContent", first, second);
    RequireShortPath(first);
    RequireShortPath(second);
    // Only the bytes are compared, not versions or attributes. ReadFile throws when either file is
    // missing, so false means two files that were read and differ.
    return ReadFile(first) == ReadFile(second);
}

std::optional<FileVersion> SimFileSystem::VersionOf(const std::string& path) {
    faults_.ThrowIfFailing("VersionOf", path);
    const Resolved r = ResolveOnReadyDrive(path);
    std::error_code ec;
    if (!fs::is_regular_file(r.host, ec)) Fail(ErrorKind::NotFound, "no such file", path);
    // Having no version is an ordinary answer and gives nullopt; only a missing file throws.
    const auto version = versions_.find(LockKey(r.host));
    if (version == versions_.end()) return std::nullopt;
    return version->second;
}

// Answers false for an injected fault or a path that cannot be resolved, where most operations
// here would throw. The file itself is not looked for, so a mark on a name without a file still
// counts.
bool SimFileSystem::IsProtected(const std::string& path) {
    if (faults_.Check("IsProtected", path)) return false;
    try {
        return protected_.count(LockKey(HostPath(path))) != 0;
    } catch (const PlatformError&) {
        return false;
    }
}

void SimFileSystem::MakeDirectory(const std::string& path) {
    faults_.ThrowIfFailing("MakeDirectory", path);
    // Room is kept for an 8.3 name below the new folder.
    if (path.size() > static_cast<std::size_t>(kMaxPath) - 12)
        Fail(ErrorKind::Invalid, "the file name or path is too long", path);
    const Resolved r = Resolve(path);
    RequireDrive(r.drive, path);
    std::error_code ec;
    // An empty leaf is a drive root, which always counts as existing. symlink_status() makes a
    // link with a missing target count as well, so its name is taken too.
    if (r.leaf.empty() || fs::exists(fs::symlink_status(r.host, ec))) {
        Fail(ErrorKind::AlreadyExists, "already exists", path);
    }
    // Makes one level only and expects the parent to be there; MakeFolders is the one that creates
    // a whole chain.
    if (!fs::is_directory(r.parent, ec)) Fail(ErrorKind::NotFound, "parent folder missing", path);
    if (!fs::create_directory(r.host, ec)) Fail(ErrorKind::Other, "cannot create folder", path);
}

void SimFileSystem::DeleteFiles(const std::string& pattern) {
    faults_.ThrowIfFailing("DeleteFiles", pattern);
    RequireShortPath(pattern);
    const Resolved r = Resolve(pattern, true);
    RequireDrive(r.drive, pattern);
    std::error_code ec;
    if (r.leaf.empty() || !fs::is_directory(r.parent, ec)) {
        Fail(ErrorKind::NotFound, "no matching file", pattern);
    }
    DeleteMatches(r.parent, r.leaf, pattern);
}

void SimFileSystem::DeleteMatches(const fs::path& folder, const std::string& leaf,
                                  const std::string& pattern) {
    std::error_code ec;
    // Collected first and deleted afterwards, so the folder does not change while it is being
    // iterated.
    std::vector<fs::path> matches;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!WildcardMatch(entry.path().filename().string(), leaf)) continue;
        const auto status = entry.symlink_status(ec);
        const bool ordinaryFile = (fs::is_regular_file(status) ||
                                   (fs::is_symlink(status) && !IsFolderLink(entry.path()))) &&
                                  !IsHidden(entry.path()) && !IsSystem(entry.path());
        // Folders, folder links and hidden or system files are passed over as if they did not
        // match. A pattern that meets nothing else ends as NotFound, not as AccessDenied.
        if (ordinaryFile) matches.push_back(entry.path());
    }
    if (matches.empty()) Fail(ErrorKind::NotFound, "no matching file", pattern);
    bool allDeleted = true;
    for (const auto& match : matches) {
        // One refusal does not stop the rest: of three matches with the second locked, the first
        // and third are deleted and the call still throws AccessDenied. The error therefore does
        // not mean that nothing has changed.
        if (IsReadOnly(match) || IsLocked(match) || !fs::remove(match, ec)) allDeleted = false;
    }
    if (!allDeleted) Fail(ErrorKind::AccessDenied, "a matching file could not be deleted", pattern);
}

void SimFileSystem::RemoveFolder(const std::string& path) {
    faults_.ThrowIfFailing("RemoveFolder", path);
    const Resolved r = ResolveOnReadyDrive(path);
    if (r.leaf.empty()) Fail(ErrorKind::NotEmpty, "a drive root cannot be removed", path);
    RemoveEntry(r.host, path);
}

// Works on a host path that is already resolved; `path` serves only the messages. The status is
// taken without following links, so a link is judged and removed as itself, even when the folder
// it points to is full.
void SimFileSystem::RemoveEntry(const fs::path& host, const std::string& path) {
    std::error_code ec;
    const auto status = fs::symlink_status(host, ec);
    if (!fs::exists(status)) Fail(ErrorKind::NotFound, "folder missing", path);
    // A folder marked by MarkHeld is refused like a locked one, even when it is empty.
    if (IsLocked(host) || IsHeld(host)) Fail(ErrorKind::AccessDenied, "in use", path);
    if (fs::is_symlink(status)) {
        if (!IsFolderLink(host)) Fail(ErrorKind::Invalid, "not a folder", path);
    } else {
        // Windows removes a read-only folder like any other.
        if (!fs::is_directory(status)) Fail(ErrorKind::Invalid, "not a folder", path);
        if (!fs::is_empty(host, ec)) Fail(ErrorKind::NotEmpty, "folder not empty", path);
    }
    // remove() takes a link away without touching what it points to.
    if (!fs::remove(host, ec)) Fail(ErrorKind::Other, "cannot remove folder", path);
}

std::unique_ptr<FolderHandle> SimFileSystem::OpenFolder(const std::string& path) {
    faults_.ThrowIfFailing("OpenFolder", path);
    const Resolved r = ResolveOnReadyDrive(path);
    return Hold(r.host, path);
}

std::unique_ptr<FolderHandle> SimFileSystem::Hold(const fs::path& host, const std::string& path) {
    std::error_code ec;
    const auto status = fs::symlink_status(host, ec);
    if (!fs::exists(status)) Fail(ErrorKind::NotFound, "folder missing", path);
    // Refused rather than followed, so that a handle always stands for the folder at this very
    // path. This has to be read from symlink_status(), as status() would show only the link's
    // target.
    if (fs::is_symlink(status)) Fail(ErrorKind::Invalid, "a link", path);
    if (!fs::is_directory(status)) Fail(ErrorKind::Invalid, "not a folder", path);
    return std::make_unique<SimFolderHandle>(*this, host, path);
}

bool SimFileSystem::IsHeld(const fs::path& host) const {
    return held_.count(LockKey(host)) != 0;
}

// Releasing takes out the one entry that find() returns and needs an earlier call with true for
// the same folder, because erase() does not accept the end iterator.
void SimFileSystem::MarkHeld(const fs::path& host, bool held) {
    if (held)
        held_.insert(LockKey(host));
    else
        held_.erase(held_.find(LockKey(host)));
}

void SimFileSystem::SwapForLink(const std::string& path, const std::string& target) {
    const fs::path host = HostPath(path);
    const std::string key = LockKey(host);
    // Renaming or deleting a folder needs it open for deletion, which a
    // handle that does not share deletion refuses.
    const bool holdsHeld = std::any_of(held_.begin(), held_.end(), [&](const std::string& held) {
        // The added slash limits the prefix to what lies inside: a handle on app/data blocks the
        // swap of app, one on app2 does not.
        return held == key || held.rfind(key + "/", 0) == 0;
    });
    if (holdsHeld) Fail(ErrorKind::AccessDenied, "in use", path);
    // The folder goes with all its contents. When nothing is there this does nothing, so a link
    // can also be put at an unused name.
    fs::remove_all(host);
    fs::create_directory_symlink(HostPath(target), host);
}

std::string SimFileSystem::LongPath(const std::string& path) {
    faults_.ThrowIfFailing("LongPath", path);
    // Resolving reads each alias and existing name as the disk holds it.
    const Resolved r = ResolveOnReadyDrive(path);
    std::string result = std::string(1, r.drive) + ":";
    const fs::path drive = hostRoot_ / std::string(1, r.drive);
    // The root is answered on its own, because the relative path of a folder to itself is "." and
    // would end up in the result as a name.
    if (r.leaf.empty()) return result + "\\";
    // With PROGRA~1 set as an alias of Program Files, C:\PROGRA~1\x becomes C:\Program Files\x.
    // Names not found on the disk are kept as typed, so the path need not exist.
    for (const auto& name : r.host.lexically_relative(drive)) result += "\\" + name.string();
    return result;
}

// Asks `faults_` nothing and turns path errors into an empty answer, so a malformed path or a
// drive that is not ready looks the same as a missing entry.
PathInfo SimFileSystem::Inspect(const std::string& path) {
    PathInfo info;
    try {
        const Resolved r = ResolveOnReadyDrive(path);
        std::error_code ec;
        const auto status = fs::symlink_status(r.host, ec);
        info.exists = fs::exists(status);
        info.isLink = fs::is_symlink(status);
        // `exists` speaks of the link itself, not of its target: a link whose target is gone is
        // reported as existing, as a link and as a folder.
        info.isFolder = info.isLink ? IsFolderLink(r.host) : fs::is_directory(status);
        info.readOnly = info.exists && IsReadOnly(r.host);
    } catch (const PlatformError&) {
        return {};
    }
    return info;
}

std::vector<std::string> SimFileSystem::ListFolder(const std::string& path) {
    faults_.ThrowIfFailing("ListFolder", path);
    const Resolved r = ResolveOnReadyDrive(path);
    std::error_code ec;
    if (!fs::is_directory(r.host, ec)) Fail(ErrorKind::NotFound, "folder missing", path);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(r.host, ec)) {
        names.push_back(entry.path().filename().string());
    }
    // The host gives entries in no fixed order; sorting makes the list repeatable. Hidden and
    // system entries are in it too, unlike in DeleteMatches.
    std::sort(names.begin(), names.end(), LessNoCase());
    return names;
}

void SimFileSystem::AddDrive(char letter, bool ready) {
    letter = DriveLetter(letter);
    // Adding a letter again only sets its readiness anew; the files already in its folder stay.
    drives_[letter] = ready;
    fs::create_directories(hostRoot_ / std::string(1, letter));
}

void SimFileSystem::SetDriveReady(char letter, bool ready) {
    // at() throws std::out_of_range for a letter that was never added, so this cannot create a
    // drive by accident.
    drives_.at(DriveLetter(letter)) = ready;
}

bool SimFileSystem::HasDrive(char letter) const {
    return drives_.count(DriveLetter(letter)) != 0;
}

bool SimFileSystem::DriveReady(char letter) const {
    const auto drive = drives_.find(DriveLetter(letter));
    return drive != drives_.end() && drive->second;
}

std::vector<char> SimFileSystem::Drives() const {
    std::vector<char> letters;
    for (const auto& [letter, ready] : drives_) letters.push_back(letter);
    return letters;
}

void SimFileSystem::SetCurrentDrive(char letter) {
    // The letter is not looked up here. If no such drive exists, the error comes from RequireDrive
    // when a path without a letter is used.
    currentDrive_ = DriveLetter(letter);
}

void SimFileSystem::Lock(const std::string& path) {
    locked_.insert(LockKey(HostPath(path)));
}

void SimFileSystem::Unlock(const std::string& path) {
    // Ends only a lock made by Lock; one made by LockBriefly goes when its tries are used up.
    locked_.erase(LockKey(HostPath(path)));
}

void SimFileSystem::LockBriefly(const std::string& path, int renameTries) {
    // A second call sets the count anew and does not add to what is left.
    brieflyLocked_[LockKey(HostPath(path))] = renameTries;
}

// Both WriteFile and a copy onto the file change or drop its version, so it has to be set after
// the contents are in place.
void SimFileSystem::SetVersion(const std::string& path, std::optional<FileVersion> version) {
    const fs::path host = HostPath(path);
    if (!fs::is_regular_file(host)) Fail(ErrorKind::NotFound, "no such file", path);
    if (version)
        versions_[LockKey(host)] = *version;
    else
        versions_.erase(LockKey(host));
}

void SimFileSystem::SetProtected(const std::string& path, bool isProtected) {
    Mark(protected_, path, isProtected);
}

void SimFileSystem::SetReadOnly(const std::string& path, bool readOnly) {
    // Without an error_code, a missing file throws std::filesystem::filesystem_error. The hidden,
    // system and protected marks differ: they are kept by name and accept one that has no file.
    fs::permissions(HostPath(path), fs::perms::owner_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add);
}

void SimFileSystem::SetHidden(const std::string& path, bool hidden) {
    Mark(hidden_, path, hidden);
}

void SimFileSystem::SetSystem(const std::string& path, bool system) {
    Mark(system_, path, system);
}

void SimFileSystem::SetShortName(const std::string& path, const std::string& alias) {
    const fs::path host = HostPath(path);
    if (!fs::exists(fs::symlink_status(host))) Fail(ErrorKind::NotFound, "no such entry", path);
    // The key puts the alias in the entry's own folder, and the value is the bare real name, which
    // EntryName returns in its place while Resolve walks the path.
    aliases_[LockKey(host.parent_path() / alias)] = host.filename().string();
}

void SimFileSystem::LoseUnflushedData() {
    for (const auto& [key, host] : unflushed_) {
        std::error_code ec;
        // A listed file may have been deleted or replaced by something else since; only a regular
        // file that is still there has bytes to lose.
        if (!fs::is_regular_file(fs::symlink_status(host, ec))) continue;
        // Size and attribute are read first, because the truncation loses the one and the write
        // bit has to be set for it. A file of 1000 bytes comes back as 1000 zero bytes, still
        // read-only if it was, so its length does not show the loss.
        const auto size = fs::file_size(host, ec);
        const bool readOnly = IsReadOnly(host);
        fs::permissions(host, fs::perms::owner_write, fs::perm_options::add, ec);
        std::ofstream(host, std::ios::binary | std::ios::trunc)
            << std::string(static_cast<std::size_t>(size), '\0');
        if (readOnly) fs::permissions(host, fs::perms::owner_write, fs::perm_options::remove, ec);
    }
    // What is on the disk now has survived the cut, so a second power cut must not wipe these
    // files again.
    unflushed_.clear();
}

void SimFileSystem::Mark(std::set<std::string>& marked, const std::string& path, bool on) {
    const std::string key = LockKey(HostPath(path));
    if (on)
        marked.insert(key);
    else
        marked.erase(key);
}

fs::path SimFileSystem::HostPath(const std::string& windowsPath) const {
    return Resolve(windowsPath).host;
}

void SimFileSystem::WriteFile(const std::string& path, const std::string& bytes) {
    const Resolved r = Resolve(path);
    RequireDrive(r.drive, path);
    std::error_code ec;
    if (r.leaf.empty() || fs::is_directory(r.host, ec))
        Fail(ErrorKind::AccessDenied, "a folder", path);
    if (!fs::is_directory(r.parent, ec)) Fail(ErrorKind::NotFound, "folder missing", path);
    // A file that does not exist yet passes all of these tests unless its name carries a mark or a
    // lock.
    RequireWritable(r.host, path);
    // Contents written this way count as durable at once, so a later power cut leaves them alone.
    // The version belonged to the old contents and goes with them.
    unflushed_.erase(LockKey(r.host));
    versions_.erase(LockKey(r.host));
    std::ofstream out(r.host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail(ErrorKind::Other, "cannot write", path);
}

std::string SimFileSystem::ReadFile(const std::string& path) const {
    const Resolved r = Resolve(path);
    RequireDrive(r.drive, path);
    std::error_code ec;
    std::ifstream in(r.host, std::ios::binary);
    // Some hosts let a stream open a folder, so the open alone does not prove that there is a
    // file.
    if (!in || fs::is_directory(r.host, ec)) Fail(ErrorKind::NotFound, "no such file", path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SimFileSystem::MakeFolders(const std::string& path) {
    // No drive is required: the host folders appear even for a letter that was never added, yet
    // operations that call RequireDrive go on refusing that drive.
    fs::create_directories(HostPath(path));
}

}  // namespace platform::sim
