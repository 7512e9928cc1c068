/*
 * Moves numbers between the dialog's edits and grid cells and the model, applying a unit factor
 * each way. A field whose text still equals the formatted form of its stored value returns that
 * stored value exactly, so an unedited field loses nothing to display rounding. Other text is
 * parsed. Text that does not parse is given to ParseValue with the field's caption, after the
 * field has been focused. The dialog is reached through one global pointer set by SetInputDialog.
 */
#include "walldesign/calc/inputdialog.h"

#include "platform/error.h"
#include "walldesign/calc/units.h"
#include "walldesign/files/catalogue.h"

#include <algorithm>
#include <cmath>

namespace wd {

namespace {
// The pointer is not owned and stays null until SetInputDialog is called.
TInputDialog* g_dialog = nullptr;
} // namespace

void SetInputDialog(TInputDialog* dialog)
{
    g_dialog = dialog;
}

TInputDialog* InputDialog()
{
    return g_dialog;
}

namespace {

bool IsBlank(const std::string& text)
{
    // Only spaces and tabs count as blank.
    return text.find_first_not_of(" \t") == std::string::npos;
}

bool Unchanged(const std::string& text, std::optional<float> shown, float factor)
{
    // A non-finite stored value never counts as unchanged, because ValueText shows it as empty
    // text.
    return shown && std::isfinite(*shown) && text == FormatValue(*shown, factor);
}

bool NoNumber(std::optional<float> shown)
{
    // A NaN or infinite stored value shows as blank, so its cell must still be read.
    return shown && !std::isfinite(*shown);
}

float ReadField(TInputDialog& dialog, const TInputField& field, const std::string& text, std::optional<float> shown,
                float factor)
{
    if (Unchanged(text, shown, factor))
        return *shown;
    float value = 0;
    if (TryParseValue(text, factor, value))
        return value;
    // The field is shown before the message about it.
    dialog.FocusField(field);
    return ParseValue(text, factor, dialog.FieldCaption(field));
}

size_t ValueColumns(const TInputDialog& dialog, int grid, const std::vector<float>& factors)
{
    // Column 0 holds no value. The count is the smaller of the number of factors and the remaining
    // columns, and zero for a grid without columns.
    return std::min(factors.size(), static_cast<size_t>(std::max(0, dialog.ColCount(grid) - 1)));
}

} // namespace

std::string ValueText(float value, float factor)
{
    return std::isfinite(value) ? FormatValue(value, factor) : std::string();
}

void ValueToEdit(TInputDialog& dialog, const std::string& edit, float value, float factor)
{
    dialog.SetText(edit, ValueText(value, factor));
}

float EditValue(TInputDialog& dialog, const std::string& edit, float factor, float shown)
{
    return ReadField(dialog, TInputField{edit}, dialog.Text(edit), shown, factor);
}

std::vector<float> GridRowToValues(TInputDialog& dialog, int grid, int row, const std::vector<float>& factors)
{
    std::vector<float> values(factors.size(), 0.0f);
    for (size_t i = 0; i < ValueColumns(dialog, grid, factors); i++) {
        int col = static_cast<int>(i) + 1;
        std::string text = dialog.Cell(grid, col, row);
        std::optional<float> shown = dialog.CellValue(grid, col, row);
        // Blank cells stay 0 unless they hide a non-finite stored value. In that case the blank
        // text also goes through ReadField.
        if (!IsBlank(text) || NoNumber(shown))
            values[i] = ReadField(dialog, TInputField{{}, grid, col, row}, text, shown, factors[i]);
    }
    return values;
}

std::vector<float> GridRowPreview(const TInputDialog& dialog, int grid, int row, const std::vector<float>& factors)
{
    std::vector<float> values(factors.size(), 0.0f);
    for (size_t i = 0; i < ValueColumns(dialog, grid, factors); i++) {
        int col = static_cast<int>(i) + 1;
        std::string text = dialog.Cell(grid, col, row);
        std::optional<float> shown = dialog.CellValue(grid, col, row);
        // Text that does not parse previews as 0, and no field is focused.
        if (Unchanged(text, shown, factors[i]))
            values[i] = *shown;
        else if (!TryParseValue(text, factors[i], values[i]))
            values[i] = 0;
    }
    return values;
}

void ValuesToGridRow(const std::vector<float>& values, TInputDialog& dialog, int grid, int row,
                     const std::vector<float>& factors)
{
    size_t count = std::min({values.size(), factors.size(), static_cast<size_t>(std::max(0, dialog.ColCount(grid) - 1))});
    for (size_t i = 0; i < count; i++) {
        dialog.SetCell(grid, static_cast<int>(i) + 1, row, ValueText(values[i], factors[i]));
        // The stored value is kept beside its text, so a later read of unedited text returns it
        // unrounded.
        dialog.SetCellValue(grid, static_cast<int>(i) + 1, row, values[i]);
    }
}

void ClearGridRow(TInputDialog& dialog, int grid, int row)
{
    // Column 0 is left unchanged.
    for (int c = 1; c < dialog.ColCount(grid); c++) {
        dialog.SetCell(grid, c, row, "");
        dialog.SetCellValue(grid, c, row, std::nullopt);
    }
}

std::string SplitTabField(std::string& text)
{
    size_t tab = text.find('\t');
    std::string field = text.substr(0, tab);
    // Text without a tab is taken whole and leaves the rest empty. "a\tb" returns "a" and leaves
    // "b".
    text = tab == std::string::npos ? std::string() : text.substr(tab + 1);
    return field;
}

float NextTabValue(std::string& text)
{
    std::string field = SplitTabField(text);
    float value = 0;
    if (!ParseCatalogueNumber(field, value))
        sps::Raise("'" + field + "' is not a valid floating point value");
    return value;
}

const std::vector<float>& LayerFactors()
{
    // There is one factor per value column, in the order of grid columns 1 to 7. The fourth column
    // has no unit.
    static const std::vector<float> f = {kLengthFactor, kUnitWeightFactor, kUnitWeightFactor, kNoFactor,
                                         RadianFactor,  RadianFactor,      kPressureFactor};
    return f;
}

const std::vector<float>& ForceFactors()
{
    static const std::vector<float> f = {kForceFactor, kForceFactor, kLengthFactor};
    return f;
}

const std::vector<float>& PressureFactors()
{
    static const std::vector<float> f = {kPressureFactor, kPressureFactor, kLengthFactor, kLengthFactor};
    return f;
}

const std::vector<float>& BousqFactors()
{
    static const std::vector<float> f = {kLengthFactor, kLengthFactor, kLengthFactor, kPressureFactor};
    return f;
}

} // namespace wd
