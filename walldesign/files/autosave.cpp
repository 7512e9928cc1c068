/*
 * Keeps one auto-save copy per project file, recognised as its own by the file stamp recorded
 * after each write.
 */
#include "walldesign/files/autosave.h"

#include "walldesign/files/project.h"

#include <filesystem>

namespace wd {

namespace fs = std::filesystem;

std::string AutoSaveFolder(const std::string& fileName, const std::string& backupPath)
{
    if (!backupPath.empty())
        return backupPath;
    const fs::path folder = fs::path(fileName).parent_path();
    // A bare name like "wall.prj" has no parent folder, which gives ".".
    return folder.empty() ? std::string(".") : folder.string();
}

void TAutoSaveCopy::Save(const std::string& fileName, const std::string& backupPath, const TProject& project)
{
    const std::string folder = AutoSaveFolder(fileName, backupPath);
    // A stamp mismatch means another program changed the copy, so it is left in place and not
    // discarded.
    const bool ours = !name_.empty() && sps::FileStamp(name_) == stamp_;
    if (!ours || fileName != project_ || folder != folder_) {
        if (ours)
            Discard();
        project_ = fileName;
        folder_ = folder;
        name_ = sps::UnusedFileName(folder, fs::path(fileName).filename().string(), kAutoSaveSuffix);
        // Cleared so a raising SaveProject leaves no claim on the file.
        stamp_ = sps::TFileStamp();
    }
    stamp_ = SaveProject(name_, project, sps::TFileKind::OwnFile);
}

void TAutoSaveCopy::Discard()
{
    std::error_code ec;
    if (!name_.empty() && stamp_.Exists && sps::FileStamp(name_) == stamp_)
        fs::remove(name_, ec);
    name_.clear();
    stamp_ = sps::TFileStamp();
}

} // namespace wd
