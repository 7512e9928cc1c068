/*
 * Builds and fills the material list grid, which is kept as cell texts. LayoutMaterialList scales
 * column widths and row height to the screen density and writes the header and unit rows for the
 * current unit system. ShowSystemComposition clears the body, finds the king pile, connectors and
 * sheet pile of the selected system from markers in its name, and writes their names, unit weights
 * and pieces per system. It also returns field visibility, extra width and wall weights per area.
 * ComputeMaterialList reads those cells back together with the lengths and the number of systems,
 * so it depends on the composition being shown first. It then writes piece weights, pieces per
 * wall, row totals and grand totals.
 */
#include "combiwall/materiallist.h"

#include "calcframe/fieldtext.h"

#include "calcframe/units.h"
#include "combiwall/lengths.h"
#include "platform/numtext.h"

#include <cmath>

namespace cw {

namespace {

// Returned by Cell for out-of-range indices, so that the reference it returns stays valid.
const std::string kEmpty;

// Design sizes at 96 pixels per inch.
constexpr std::array<int, kMaterialColumns> kDesignWidths = {71, 61, 61, 61, 45, 45, 72, 72};
constexpr int kDesignRowHeight = 24;

constexpr std::array<const char*, kMaterialColumns> kHeader = {
    "Sections", "Weight", "Length", "Weight", "Pieces/", "Pieces/", "Total", "Grand Total",
};
constexpr std::array<const char*, kMaterialColumns> kMetricUnits = {
    "", "kg/m", "  m", "metric t", "system", "wall", "metric t", "metric t",
};
constexpr std::array<const char*, kMaterialColumns> kImperialUnits = {
    "", "lb/ft", "  ft", "net t", "system", "wall", "net t", "net t",
};

int Scaled(int design, int pixelsPerInch)
{
    // Half to even, e.g. 71 at 144 ppi gives 106.5, which becomes 106; 45 at 120 ppi gives 56.25,
    // which becomes 56.
    return static_cast<int>(sps::RoundBinaryHalfEven(static_cast<double>(design) * pixelsPerInch / 96.0));
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

std::string TrimRight(std::string s)
{
    size_t end = s.find_last_not_of(' ');
    // An all-space string becomes empty.
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s;
}

// First row, in table order, whose (non-empty) name the system name contains.
int FirstContained(const std::vector<std::string>& names, const std::string& systemName)
{
    // The first match wins, so table order decides when several names occur in the system name.
    // Empty names are skipped because find("") matches any text.
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty() && systemName.find(names[i]) != std::string::npos)
            return static_cast<int>(i);
    }
    return -1;
}

// A length cell: the field's value, "%0.2f", or 0 so written when it has none.
std::string LengthCell(const std::string& fieldText)
{
    double v = 0;
    // An unparsable field gives "0.00". The cell is then never empty, which later marks the row as
    // present.
    return ParseFieldNumber(fieldText, v) ? cf::ExactFieldText(v, 2) : sps::FormatFixed(0, 2);
}

} // namespace

const std::string& MaterialGrid::Cell(int col, int row) const
{
    if (col < 0 || col >= kMaterialColumns || row < 0 || row >= kMaterialRows)
        return kEmpty;
    // Row-major storage: index row * kMaterialColumns + col.
    return cells_[static_cast<size_t>(row * kMaterialColumns + col)];
}

void MaterialGrid::SetCell(int col, int row, std::string text)
{
    // Writes out of range are dropped.
    if (col < 0 || col >= kMaterialColumns || row < 0 || row >= kMaterialRows)
        return;
    cells_[static_cast<size_t>(row * kMaterialColumns + col)] = std::move(text);
}

void MaterialGrid::ClearBody()
{
    // The fixed header rows are kept.
    for (int row = kMaterialFixedRows; row < kMaterialRows; ++row) {
        for (int col = 0; col < kMaterialColumns; ++col)
            SetCell(col, row, std::string());
    }
}

bool MaterialGrid::Value(int col, int row, double& value) const
{
    const std::string& text = Cell(col, row);
    // An empty cell, unparsable text, infinity or NaN all count as no value.
    return !text.empty() && sps::TryParseFloat(text, value) && std::isfinite(value);
}

std::string UnitWeightText(double kgPerMetre, bool metric)
{
    // In imperial mode kg/m is divided by kUnitWeightFactor for the lb/ft column.
    return sps::FormatFixed(metric ? kgPerMetre : kgPerMetre / kUnitWeightFactor, 2);
}

MaterialListLayout LayoutMaterialList(MaterialGrid& grid, int pixelsPerInch, bool metric)
{
    MaterialListLayout layout;
    for (int col = 0; col < kMaterialColumns; ++col) {
        // Header and unit rows are rewritten on each call, so calling again after a unit switch
        // relabels the grid.
        layout.columnWidths[static_cast<size_t>(col)] = Scaled(kDesignWidths[static_cast<size_t>(col)], pixelsPerInch);
        grid.SetCell(col, 0, kHeader[static_cast<size_t>(col)]);
        grid.SetCell(col, 1, (metric ? kMetricUnits : kImperialUnits)[static_cast<size_t>(col)]);
    }
    layout.rowHeight = Scaled(kDesignRowHeight, pixelsPerInch);
    return layout;
}

namespace {

// The king pile's connector of column `which` (first, second or third) into
// `row`; a connector index outside the table leaves the row absent.
void ConnectorRow(MaterialGrid& grid, const Catalogue& cat, size_t king, size_t which, int row, bool metric)
{
    // `which` selects a connector column of the king pile table; each entry is an index into the
    // connector table, and a negative entry means none.
    const std::vector<int8_t>& column = cat.kingPiles.connectors[which];
    if (king >= column.size())
        return;
    const int index = column[king];
    if (index < 0 || static_cast<size_t>(index) >= cat.connectors.Size() ||
        static_cast<size_t>(index) >= cat.connectors.unitWeight.size())
        return;
    const size_t c = static_cast<size_t>(index);
    grid.SetCell(kColName, row, " " + TrimRight(cat.connectors.names[c]));
    grid.SetCell(kColUnitWeight, row, UnitWeightText(cat.connectors.unitWeight[c], metric));
}

// The connector rows and pieces per system by the markers of the name.
void ConnectorRows(MaterialGrid& grid, const std::string& name, const Catalogue& cat, size_t king, bool metric,
                   SystemComposition& r)
{
    // "C1 " needs the trailing space, so names such as "C12" do not match. C23 writes after C1
    // into the same row, so if both markers are present, C23's piece counts win.
    const bool c1 = Contains(name, "C1 ");
    const bool c23 = Contains(name, "C23");
    if (c1) {
        ConnectorRow(grid, cat, king, 2, kRowConnector1, metric);
        grid.SetCell(kColPiecesPerSystem, kRowConnector1, "1");
        grid.SetCell(kColPiecesPerSystem, kRowKingPile, "1");
    }
    if (c23) {
        ConnectorRow(grid, cat, king, 2, kRowConnector1, metric);
        grid.SetCell(kColPiecesPerSystem, kRowConnector1, "3");
        grid.SetCell(kColPiecesPerSystem, kRowKingPile, "2");
    }
    r.kingPilesOnly = c1 || c23;
    if (r.kingPilesOnly) {
        r.connectorFieldsVisible = false;
        r.extraWidth = 0.0;
    }
    // "-1" also matches "-14" and "-2" matches "-24" and "-26", so those systems get both
    // connector rows as well. A king-pile-only system with such a marker becomes visible again
    // with 0.5 extra width.
    if (Contains(name, "-1") || Contains(name, "-2")) {
        r.connectorFieldsVisible = true;
        r.extraWidth = 0.5;
        ConnectorRow(grid, cat, king, 0, kRowConnector1, metric);
        grid.SetCell(kColPiecesPerSystem, kRowConnector1, "1");
        ConnectorRow(grid, cat, king, 1, kRowConnector2, metric);
        grid.SetCell(kColPiecesPerSystem, kRowConnector2, "1");
        grid.SetCell(kColPiecesPerSystem, kRowKingPile, "1");
        grid.SetCell(kColPiecesPerSystem, kRowSheetPile, "1");
    }
    r.vbFieldVisible = Contains(name, "-14") || Contains(name, "-26");
    if (r.vbFieldVisible) {
        ConnectorRow(grid, cat, king, 2, kRowSecondRange, metric);
        grid.SetCell(kColPiecesPerSystem, kRowSecondRange, "2");
    }
    // Overrides the king pile pieces to 2 and the extra width to 1.0.
    if (Contains(name, "-24") || Contains(name, "-26")) {
        ConnectorRow(grid, cat, king, 2, kRowFurtherConnectors, metric);
        grid.SetCell(kColPiecesPerSystem, kRowKingPile, "2");
        grid.SetCell(kColPiecesPerSystem, kRowFurtherConnectors, "2");
        r.extraWidth = 1.0;
    }
}

// The first sheet pile of the table contained in the name.
void SheetPileRow(MaterialGrid& grid, const std::string& name, const std::vector<std::string>& names,
                  const std::vector<double>& unitWeights, bool metric)
{
    const int row = FirstContained(names, name);
    // No matching sheet pile leaves the row empty.
    if (row < 0 || static_cast<size_t>(row) >= unitWeights.size())
        return;
    grid.SetCell(kColName, kRowSheetPile, " " + TrimRight(names[static_cast<size_t>(row)]));
    grid.SetCell(kColUnitWeight, kRowSheetPile, UnitWeightText(unitWeights[static_cast<size_t>(row)], metric));
}

// The weights per area of the rows filled: of a C1/C23 system, or of the
// other systems with 60 % and 100 % of a sheet pile per system.
void WallWeights(const MaterialGrid& grid, bool metric, double b, SystemComposition& r)
{
    // Weight of a row per system: unit weight x pieces; an absent row adds nothing.
    auto term = [&](int row) {
        double w = 0;
        double p = 0;
        return grid.Value(kColUnitWeight, row, w) && grid.Value(kColPiecesPerSystem, row, p) ? w * p : 0.0;
    };
    // Multiplying by kLengthFactor turns the division by b in metres into a division by b in feet,
    // matching the lb/ft unit weights.
    const double perFoot = metric ? 1.0 : cf::kLengthFactor;
    const int decimals = metric ? 1 : 2;
    if (r.kingPilesOnly) {
        if (b > 0) {
            // For example, king pile 250 kg/m × 2 plus connector 20 × 3 with b = 2 gives 560 / 2 =
            // 280.0.
            r.wallWeightC1C23 = (term(kRowKingPile) + term(kRowConnector1)) / b * perFoot;
            r.weightC1C23Text = sps::FormatFixed(r.wallWeightC1C23, decimals);
        } else {
            r.weightC1C23Text = kNoWeight;
        }
        return;
    }
    double s = 0;
    // Sums the rows from the king pile to the further connectors. For example, king pile 250, two
    // connectors of 20 each, sheet pile 100 and b = 2 give s = 290: 390 / 2 = 195.0 at 100 % and
    // 350 / 2 = 175.0 at 60 %.
    for (int row = kRowKingPile; row <= kRowFurtherConnectors; ++row)
        s += term(row);
    double sheet = 0;
    grid.Value(kColUnitWeight, kRowSheetPile, sheet); // one sheet pile per system, absent: 0
    if (b > 0) {
        r.wallWeight100 = (s + 1.0 * sheet) / b * perFoot;
        r.wallWeight60 = (s + 0.6 * sheet) / b * perFoot;
        r.weight100Text = sps::FormatFixed(r.wallWeight100, decimals);
        r.weight60Text = sps::FormatFixed(r.wallWeight60, decimals);
    } else {
        // With b not positive only the texts are set; the numeric weights keep their defaults.
        r.weight100Text = kNoWeight;
        r.weight60Text = kNoWeight;
    }
}

} // namespace

SystemComposition ShowSystemComposition(MaterialGrid& grid, const std::string& name, const Catalogue& cat,
                                        bool builtUpSheetPiles, bool metric, double b)
{
    SystemComposition r;
    grid.ClearBody();
    // With an empty name or no king pile match, the grid body stays cleared and kingPileFound
    // stays false.
    if (name.empty())
        return r;
    const KingPileTable& kp = cat.kingPiles;
    const int king = FirstContained(kp.names, name);
    if (king < 0 || static_cast<size_t>(king) >= kp.unitWeight.size())
        return r;
    r.kingPileFound = true;
    const size_t k = static_cast<size_t>(king);
    grid.SetCell(kColName, kRowKingPile, " " + kp.names[k]);
    grid.SetCell(kColUnitWeight, kRowKingPile, UnitWeightText(kp.unitWeight[k], metric));

    ConnectorRows(grid, name, cat, k, metric, r);
    // The sheet pile table is chosen by builtUpSheetPiles.
    if (builtUpSheetPiles)
        SheetPileRow(grid, name, cat.builtUpSheetPiles.names, cat.builtUpSheetPiles.unitWeight, metric);
    else
        SheetPileRow(grid, name, cat.sheetPiles.names, cat.sheetPiles.unitWeight, metric);
    WallWeights(grid, metric, b, r);
    return r;
}

void ComputeMaterialList(MaterialGrid& grid, const MaterialListInput& in)
{
    // Without a caption the grid is left as it is.
    if (in.caption.empty())
        return;
    grid.SetCell(kColLength, kRowKingPile, LengthCell(in.lengthWQ));
    // With connector fields visible, both connector rows take NJ and the sheet pile row takes KX.
    // Otherwise connector row 1 takes WQ. Rows never written here keep the empty length cell left
    // by ClearBody, and that emptiness marks them absent below.
    if (in.connectorFieldsVisible) {
        grid.SetCell(kColLength, kRowConnector1, LengthCell(in.lengthNJ));
        grid.SetCell(kColLength, kRowConnector2, LengthCell(in.lengthNJ));
        grid.SetCell(kColLength, kRowSheetPile, LengthCell(in.lengthKX));
        if (in.vbFieldVisible)
            grid.SetCell(kColLength, kRowSecondRange, LengthCell(in.lengthVB));
        if (Contains(in.caption, "-24") || Contains(in.caption, "-26"))
            grid.SetCell(kColLength, kRowFurtherConnectors, LengthCell(in.lengthWQ));
        else
            grid.SetCell(kColLength, kRowFurtherConnectors, std::string());
    } else {
        grid.SetCell(kColLength, kRowConnector1, LengthCell(in.lengthWQ));
    }

    // Weight of one piece: metric tonnes of 1000 kg, or net tons of 2000 lb.
    const double perTon = in.metric ? 1000 : 2000;
    // Piece weight is unit weight × length / perTon, e.g. 250 kg/m × 20 m / 1000 = 5.000 t.
    for (int row = kRowKingPile; row <= kRowSheetPile; ++row) {
        double w = 0;
        double l = 0;
        if (!grid.Empty(kColLength, row) && grid.Value(kColUnitWeight, row, w) && grid.Value(kColLength, row, l))
            grid.SetCell(kColPieceWeight, row, sps::FormatFixed(w * l / perTon, 3));
        else
            grid.SetCell(kColPieceWeight, row, std::string());
    }

    // Pieces per wall: one more king pile and connector than systems, except
    // for king pile walls named "-C1"/"-C23"; the sheet piles one per system.
    const int64_t n = in.numberOfSystems < 0 ? 0 : in.numberOfSystems;
    const bool closedEnds = Contains(in.caption, "-C1") || Contains(in.caption, "-C23");
    auto rowTotal = [&](int row) {
        double pieces = 0;
        double weight = 0;
        if (grid.Value(kColPiecesPerWall, row, pieces) && grid.Value(kColPieceWeight, row, weight))
            grid.SetCell(kColTotal, row, sps::FormatFixed(pieces * weight, 3));
        else
            grid.SetCell(kColTotal, row, std::string());
    };
    // For example, with n = 10 and 1 king pile per system, a wall has 11 king piles, or 10 for
    // "-C1" and "-C23" walls. When n < 1 the count is "0". The sheet pile row is rewritten below.
    for (int row = kRowKingPile; row <= kRowGrandTotal; ++row) {
        if (grid.Empty(kColLength, row)) {
            grid.SetCell(kColPiecesPerWall, row, std::string());
            grid.SetCell(kColTotal, row, std::string());
            continue;
        }
        double perSystem = 0;
        if (n < 1)
            grid.SetCell(kColPiecesPerWall, row, "0");
        else if (grid.Value(kColPiecesPerSystem, row, perSystem))
            grid.SetCell(kColPiecesPerWall, row,
                         sps::FormatFixed(perSystem * static_cast<double>(closedEnds ? n : n + 1), 0));
        else
            grid.SetCell(kColPiecesPerWall, row, std::string());
        rowTotal(row);
    }
    if (!grid.Empty(kColLength, kRowSheetPile)) {
        double perSystem = 0;
        // Sheet piles: pieces per system × n, e.g. 10 systems give 10 pieces.
        if (grid.Value(kColPiecesPerSystem, kRowSheetPile, perSystem))
            grid.SetCell(kColPiecesPerWall, kRowSheetPile, sps::FormatFixed(perSystem * static_cast<double>(n), 0));
        else
            grid.SetCell(kColPiecesPerWall, kRowSheetPile, std::string());
        rowTotal(kRowSheetPile);
    }

    // Totals: the king pile system (rows 2 to 6, summed as shown), the sheet
    // piles, and both.
    grid.SetCell(kColGrandTotal, kRowKingPile, sps::FormatFixed(0, 3));
    // Accumulates through the cell text, starting from "0.000" and rounding to three decimals at
    // each step; rows without a total are skipped.
    for (int row = kRowKingPile; row <= kRowFurtherConnectors; ++row) {
        double sum = 0;
        double total = 0;
        if (grid.Value(kColTotal, row, total) && grid.Value(kColGrandTotal, kRowKingPile, sum))
            grid.SetCell(kColGrandTotal, kRowKingPile, sps::FormatFixed(sum + total, 3));
    }
    // Without a sheet pile unit weight, this cell keeps what it had, which is empty after
    // ClearBody.
    if (!grid.Empty(kColUnitWeight, kRowSheetPile)) {
        double total = 0;
        if (grid.Value(kColTotal, kRowSheetPile, total))
            grid.SetCell(kColGrandTotal, kRowSheetPile, sps::FormatFixed(total, 3));
        else
            grid.SetCell(kColGrandTotal, kRowSheetPile, std::string());
    }
    grid.SetCell(kColGrandTotal, kRowGrandTotal, sps::FormatFixed(0, 3));
    // When the sheet pile grand total is empty, the grand total copies the king pile system text.
    // If either value fails to parse, it stays "0.000".
    if (!grid.Empty(kColGrandTotal, kRowSheetPile)) {
        double a = 0;
        double s = 0;
        if (grid.Value(kColGrandTotal, kRowKingPile, a) && grid.Value(kColGrandTotal, kRowSheetPile, s))
            grid.SetCell(kColGrandTotal, kRowGrandTotal, sps::FormatFixed(a + s, 3));
    } else {
        grid.SetCell(kColGrandTotal, kRowGrandTotal, grid.Cell(kColGrandTotal, kRowKingPile));
    }
}

} // namespace cw
