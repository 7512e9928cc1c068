// The tool bar pictures, drawn rather than loaded.
#pragma once

#include <QIcon>

namespace wd {

enum class TToolIcon { Program, New, Open, Save, Print, Build, Remove };

QIcon ToolIcon(TToolIcon kind);

} // namespace wd
