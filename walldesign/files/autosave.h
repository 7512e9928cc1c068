// The auto-save copy of a project: one per project file and running program,
// in the backup folder (the project file's own folder when none is set),
// named after the project file's bytes: "<file name>.<8 letters or digits>.autosave".
// It never lands on the project, its backup ("<name>.bak") or a copy of another
// project or another running program, and never replaces a file that this
// program did not write there itself.
#pragma once

#include "platform/bytes.h"

#include <string>

namespace wd {

struct TProject;

inline constexpr const char* kAutoSaveSuffix = ".autosave";

// The folder of the auto-save copies: `backupPath`, or the folder of the
// project file `fileName` when it is empty.
std::string AutoSaveFolder(const std::string& fileName, const std::string& backupPath);

class TAutoSaveCopy {
public:
    // Writes the project whole into this program's copy for the project file
    // `fileName`. A new copy is made at the first save, when the project file
    // or the folder changed, and when another program changed, replaced or
    // removed the copy (what it left stays). Raises as SaveProject does.
    void Save(const std::string& fileName, const std::string& backupPath, const TProject& project);
    // Removes the copy while it is as this program wrote it: its project was
    // saved or dropped.
    void Discard();
    // The copy written last; empty when there is none.
    const std::string& FileName() const { return name_; }

private:
    std::string project_;
    std::string folder_;
    std::string name_;
    sps::TFileStamp stamp_;
};

} // namespace wd
