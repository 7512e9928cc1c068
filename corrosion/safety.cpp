/*
 * Computes safety factors of steel sections from the loads, a yield strength and a section's Sx
 * and Ax, and builds from them the texts of the section list and of the summary grid.
 * FillCatalogueList and ComputeSfGrid both pass each section through TestSection, which fills a
 * CurrentSection with reduced properties and gathers beeps and status. They then feed that
 * section's initial or reduced values into SafetyFactor. In the search modes the list keeps a
 * section only when its reduced factor lies in the window, while the grid writes one text for
 * every section and grade.
 */
#include "corrosion/safety.h"

#include "calcframe/rounding.h"
#include "calcframe/units.h"
#include "corrosion/text.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace cr {

namespace {

// Both a non-positive moment and a non-positive load count as unloaded; callers then give 0
// factors or N/A cells.
bool Loaded(const Loads& loads)
{
    return loads.moment > 0 || loads.load > 0;
}

// The reduced values of a tested section, with the beeps the routine gives.
void TestSection(const Catalogue& cat, int section, double loss, bool metric, CurrentSection& current, int& beeps,
                 std::string& status)
{
    // current is filled for this section; status keeps only the last non-empty text, so a later
    // test without a message leaves an earlier one in place.
    const ReducedDisplay d = ComputeReducedProperties(cat, section, loss, false, metric, current);
    if (d.beep)
        ++beeps;
    if (!d.status.empty())
        status = d.status;
}

} // namespace

double SafetyFactor(const Loads& loads, double fyk, double sx, double ax)
{
    // The negated comparisons also reject a NaN Sx or Ax, so a missing area yields 0 instead of a
    // division by it.
    if (!Loaded(loads) || !(sx > 0) || !(ax > 0))
        return 0;
    // Example: moment 100, load 0, Sx 1000 and Ax 50 give 100 / 1000 x 1000 + 0 = 100; with fyk
    // 355 the factor is 3.55.
    const double stress = (loads.moment + loads.load * loads.deflection / 100.0) / sx * 1000.0 + loads.load / ax * 10.0;
    if (!(stress > 0))
        return 0;
    // A quotient below 0.005 rounds to 0 and is then reported as no factor, just as an infinite
    // one is.
    const double sf = cf::RoundDecimalHalfEven(fyk / stress, 2);
    return std::isfinite(sf) && sf > 0 ? sf : 0;
}

SafetyFactors ComputeSafetyFactors(const Loads& loads, double fyk, const CurrentSection& section)
{
    SafetyFactors sf;
    // The initial Sx gates both factors; the reduced one stays 0 when the reduced Sx is not
    // positive, and SafetyFactor itself yields 0 for a zero area.
    if (!Loaded(loads) || !(section.sxIni > 0))
        return sf;
    sf.ini = SafetyFactor(loads, fyk, section.sxIni, section.axIni);
    if (section.sxRed > 0)
        sf.red = SafetyFactor(loads, fyk, section.sxRed, section.axRed);
    return sf;
}

std::string SafetyFactorText(double sf)
{
    // Exactly 20 still shows as 20.00; 0 and negative values mean no factor.
    if (sf > kSfShownMax)
        return ">20";
    if (sf > 0)
        return Fixed(sf, 2);
    return "N/A";
}

bool InSearchWindow(double sf, const cf::SfWindow& window)
{
    return cf::InSfWindow(sf, window);
}

std::vector<std::string> SteelGradeItems(const Catalogue& cat, bool metric)
{
    const SteelGradeTable& t = cat.Grades(metric);
    std::vector<std::string> items;
    items.reserve(t.names.size());
    for (size_t i = 0; i < t.names.size(); ++i)
        items.push_back(" " + PadRight(t.names[i], 14) + " " + Fixed(t.fyk[i], metric ? 0 : 1, -11));
    return items;
}

double GradeFyk(const Catalogue& cat, int grade, bool metric)
{
    const SteelGradeTable& t = cat.Grades(metric);
    // Any index outside the table, and every index when the table has no grades, gives 0.
    if (grade < 0 || grade >= static_cast<int>(t.fyk.size()))
        return 0;
    // Imperial table values go through cf::kFykFactor, the same conversion ComputeSfGrid applies
    // per grade.
    return metric ? t.fyk[grade] : t.fyk[grade] * cf::kFykFactor;
}

std::string SectionListLine(const Catalogue& cat, int section, bool metric)
{
    if (section < 0 || section >= cat.SectionCount())
        return std::string();
    // The list shows row 0 of the Sx table, the first loss step; imperial values are divided by
    // cf::kSxFactor.
    const double sx = cat.sx[0][section];
    return " " + PadRight(cat.sectionNames[section], 13) + "\t" +
           (metric ? Fixed(sx, 0, -10) : Fixed(sx / cf::kSxFactor, 1, -10));
}

const std::vector<std::string>& NoMatchLines()
{
    static const std::vector<std::string> lines{" No match found.", " Check bending moment,", " compression load,",
                                                " deflection,",      " steel grades,",         " Sfmin/Sfmax required."};
    return lines;
}

SectionList FillCatalogueList(const Catalogue& cat, int first, int last, const ListContext& ctx)
{
    SectionList list;
    // Clipping keeps the loop inside the table; if first ends above last nothing is listed and the
    // advice lines are returned.
    first = std::max(first, 0);
    last = std::min(last, cat.SectionCount() - 1);
    CurrentSection tested;
    for (int i = first; i <= last; ++i) {
        // In list-all mode no section is tested, so beeps stay 0 and status stays empty.
        if (ctx.mode != cf::SearchMode::ListAll) {
            TestSection(cat, i, ctx.totalLoss, ctx.metric, tested, list.beeps, list.status);
            // tested is refilled by TestSection just above, and only the reduced factor decides
            // whether the section is listed.
            const SafetyFactors sf = ComputeSafetyFactors(ctx.loads, ctx.fyk, tested);
            if (!InSearchWindow(sf.red, ctx.window))
                continue;
        }
        // lines and rows grow together, so line k shows section rows[k].
        list.lines.push_back(SectionListLine(cat, i, ctx.metric));
        list.rows.push_back(i);
    }
    // Only lines is replaced; rows stays empty, which is what SectionList::Empty() reports.
    if (list.rows.empty())
        list.lines = NoMatchLines();
    return list;
}

std::string SfGridCellText(double sf, const GridContext& ctx)
{
    // List-all mode hides factors below 1 instead of checking the window, matching the 1.00 bound
    // that SfSummaryCaption shows for that mode.
    if (ctx.mode == cf::SearchMode::ListAll) {
        if (sf > kSfShownMax)
            return " > 20";
        if (sf >= 1)
            return Fixed(sf, 2, 6);
        return "     / ";
    }
    if (InSearchWindow(sf, ctx.window))
        return Fixed(sf, 2, 6);
    return "     / ";
}

SfGrid ComputeSfGrid(const Catalogue& cat, FamilyRange family, const GridContext& ctx)
{
    SfGrid grid;
    const SteelGradeTable& grades = cat.Grades(ctx.metric);
    const size_t nGrades = grades.names.size();
    std::vector<double> fyk(nGrades);
    for (size_t g = 0; g < nGrades; ++g) {
        grid.gradeHeads.push_back(" " + grades.names[g]);
        // Converted once per grade, as GradeFyk does, and reused for every section.
        fyk[g] = ctx.metric ? grades.fyk[g] : grades.fyk[g] * cf::kFykFactor;
    }

    const int first = std::max<int>(family.first, 0);
    // Clipped as in FillCatalogueList; an empty family leaves the grid without columns.
    const int last = std::min<int>(family.last, cat.SectionCount() - 1);
    CurrentSection section;
    for (int i = first; i <= last; ++i) {
        grid.sectionHeads.push_back(" " + cat.sectionNames[i]);
        TestSection(cat, i, ctx.totalLoss, ctx.metric, section, grid.beeps, grid.status);
        // The column is added before the load check, so sectionHeads and cells always stay the
        // same length.
        std::vector<std::string>& column = grid.cells.emplace_back();
        column.reserve(nGrades);
        if (!Loaded(ctx.loads) || !(section.sxIni > 0)) {
            column.assign(nGrades, "  N/A");
            continue;
        }
        // In list-all mode a reduced grid for a section without reduced Sx gets factor 0 and so
        // shows "     / ".
        const double sx = ctx.reduced ? section.sxRed : section.sxIni;
        const double ax = ctx.reduced ? section.axRed : section.axIni;
        for (size_t g = 0; g < nGrades; ++g)
            column.push_back(SfGridCellText(SafetyFactor(ctx.loads, fyk[g], sx, ax), ctx));
    }
    return grid;
}

std::string SfSummaryCaption(cf::SearchMode mode, bool reduced, const std::string& sfminText,
                             const std::string& sfmaxText)
{
    if (mode == cf::SearchMode::ListAll)
        return (reduced ? " Sf,red >=  " : " Sf,ini >=  ") + Fixed(1.0, 2) + " ";
    return sfminText + (reduced ? "  =< Sf,red =<  " : "  =< Sf,ini =<  ") + sfmaxText;
}

bool ReducedSummaryAvailable(const Catalogue& cat, const CurrentSection& section, double totalLoss)
{
    // All three must hold: the reduced Sx differs exactly from the initial one, a loss is given,
    // and that loss does not exceed the catalogue's largest.
    return section.sxIni != section.sxRed && totalLoss != 0 && cat.MaxLoss() >= totalLoss;
}

} // namespace cr
