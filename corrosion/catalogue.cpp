/*
 * Reads and writes the binary catalogue in one fixed field order: counts, family names and ranges,
 * loss steps, the Sx and Ax tables, section names and properties, both grade tables, service-life
 * points, the three environments, the choice lists and the limits. Read only parses, bounding each
 * count against the bytes left before allocating. Checked then runs FindCatalogueFault, reports
 * any fault as a corrupted file and only afterwards derives the imperial limits. WriteCatalogue
 * emits the same fields in the same order and raises on counts or row shapes that do not fit, but
 * it does not check ascending order or finiteness.
 */
#include "corrosion/catalogue.h"

#include "calcframe/blockreader.h"
#include "calcframe/scrambled.h"
#include "calcframe/units.h"
#include "corrosion/scrambled_text.h"
#include "platform/bytes.h"
#include "platform/error.h"

#include <cmath>

namespace cr {

namespace {

// The byte width of every name field; ReadNames and WriteNames both use it, and a different value
// on one side would shift every field that follows.
constexpr size_t kNameCapacity = 11;

// A 16-bit count field: 0 to 32767.
size_t ReadCount(cf::BlockReader& in)
{
    // Per the header, a count outside 0 to 32767 is reported as a corrupted file.
    return in.Count(in.I16(), 32767);
}

std::vector<int16_t> ReadCountedInt16s(cf::BlockReader& in)
{
    // The count comes first and then that many int16 values; WriteCount followed by I16s writes
    // the same layout.
    const size_t n = ReadCount(in);
    return in.Int16s(n);
}

// Names are trimmed of blanks at either end after decoding.
std::vector<std::string> ReadNames(cf::BlockReader& in, size_t n, int16_t start)
{
    std::vector<std::string> names = in.Names(n, kNameCapacity, start);
    for (std::string& name : names) {
        // Example: "  AA 10 " gives b = 2 and a last non-blank index of 6, so the name becomes the
        // 5 characters "AA 10"; an all-blank name becomes empty.
        const size_t b = name.find_first_not_of(' ');
        if (b == std::string::npos) {
            name.clear();
            continue;
        }
        name = name.substr(b, name.find_last_not_of(' ') - b + 1);
    }
    return names;
}

void ReadGrades(cf::BlockReader& in, SteelGradeTable& t, int16_t nameStart)
{
    // The grade count is a single byte capped at 127, the same limit that WriteGrades enforces.
    const size_t n = in.Count(in.U8(), 127);
    t.names = ReadNames(in, n, nameStart);
    t.fyk = in.FiniteDoubles(n);
}

void ReadEnvironment(cf::BlockReader& in, EnvironmentTable& env, size_t nYears, int period)
{
    // The count is checked against the remaining bytes before resize, so a bogus count of 32767
    // cannot allocate strings that could never be read.
    const size_t n = ReadCount(in);
    // Each description takes at least its two length bytes.
    if (n > in.Remaining() / 2)
        in.Fail();
    env.descriptions.resize(n);
    for (std::string& d : env.descriptions)
        d = ReadScrambledText(in, period);
    // There is one loss row per service-life point, and that point list has already been read;
    // each row holds one value per description.
    env.loss.resize(nYears);
    for (std::vector<double>& row : env.loss)
        row = in.FiniteDoubles(n);
}

// Equal neighbours fail. An empty or single-element vector passes, which is why the callers also
// require a size of at least two.
bool StrictlyAscending(const std::vector<int16_t>& v)
{
    for (size_t i = 1; i < v.size(); ++i) {
        if (v[i] <= v[i - 1])
            return false;
    }
    return true;
}

bool AllFinite(const std::vector<double>& v)
{
    for (double x : v) {
        if (!std::isfinite(x))
            return false;
    }
    return true;
}

// True only when there are exactly `rows` rows, each holds exactly `columns` values, and every
// value is finite.
bool TableFits(const std::vector<std::vector<double>>& t, size_t rows, size_t columns)
{
    if (t.size() != rows)
        return false;
    for (const auto& row : t) {
        if (row.size() != columns || !AllFinite(row))
            return false;
    }
    return true;
}

// Uses the same 32767 cap as ReadCount, so any count written here can be read back.
void WriteCount(sps::ByteWriter& out, size_t n, const char* what)
{
    if (n > 32767)
        sps::Raise(std::string("Too many ") + what + " for the file (at most 32767).");
    out.I16(static_cast<int16_t>(n));
}

// `start` selects the scramble start for this list and must match the value ReadNames is given for
// the same list.
void WriteNames(sps::ByteWriter& out, const std::vector<std::string>& names, int16_t start)
{
    const std::vector<uint8_t> bytes = cf::EncodeScrambledNames(names, kNameCapacity, start);
    out.Write(bytes.data(), bytes.size());
}

void WriteGrades(sps::ByteWriter& out, const SteelGradeTable& t, int16_t nameStart)
{
    if (t.names.size() > 127 || t.fyk.size() != t.names.size())
        sps::Raise("A grade table holds at most 127 grades, each with its fyk.");
    out.U8(static_cast<uint8_t>(t.names.size()));
    WriteNames(out, t.names, nameStart);
    out.F64s(t.fyk);
}

// Follows the file order exactly. Apart from the count bounds, nothing here checks consistency;
// Checked does that afterwards.
Catalogue Read(cf::BlockReader& in)
{
    Catalogue cat;
    const size_t nFam = ReadCount(in);
    const size_t nSec = ReadCount(in);
    cat.familyNames = ReadNames(in, nFam, cf::scramble::kFamilyNames);

    // There are nFam + 1 pairs of first and last index, with row 0 covering all sections; for
    // example, 2 families take 6 int16 values.
    const std::vector<int16_t> ranges = in.Int16s(2 * (nFam + 1));
    cat.familyRanges.resize(nFam + 1);
    for (size_t k = 0; k <= nFam; ++k) {
        cat.familyRanges[k].first = ranges[2 * k];
        cat.familyRanges[k].last = ranges[2 * k + 1];
    }

    cat.lossSteps = ReadCountedInt16s(in);
    const size_t nLoss = cat.lossSteps.size();
    // Sx and Ax together need 2 * nSec doubles of 8 bytes per loss step; with 3 sections that is
    // 48 bytes a step, so 100 bytes left allow at most 2 steps. The nSec > 0 test avoids a
    // division by zero.
    if (nSec > 0 && nLoss > in.Remaining() / (2 * nSec * 8))
        in.Fail();
    cat.sx.resize(nLoss);
    for (auto& row : cat.sx)
        row = in.FiniteDoubles(nSec);
    cat.ax.resize(nLoss);
    for (auto& row : cat.ax)
        row = in.FiniteDoubles(nSec);

    // The section names and properties follow both tables, each property holding one value per
    // section.
    cat.sectionNames = ReadNames(in, nSec, cf::scramble::kSectionNames);
    cat.height = in.Int32s(nSec);
    cat.pairWidth = in.FiniteDoubles(nSec);
    cat.mass = in.FiniteDoubles(nSec);
    cat.tf = in.FiniteDoubles(nSec);
    cat.tw = in.FiniteDoubles(nSec);

    ReadGrades(in, cat.metricGrades, cf::scramble::kMetricGradeNames);
    ReadGrades(in, cat.imperialGrades, cf::scramble::kImperialGradeNames);

    // The service-life points must be read before the environments, because they fix the number of
    // loss rows in each environment.
    cat.serviceLifePoints = ReadCountedInt16s(in);
    for (int e = 0; e < kEnvironmentCount; ++e)
        ReadEnvironment(in, cat.environments[e], cat.serviceLifePoints.size(), TextPeriod(e));

    cat.serviceLifeChoices = ReadCountedInt16s(in);
    cat.protectionChoices = ReadCountedInt16s(in);

    // The load limits are unsigned: 35000 kN/m does not fit a signed field.
    cat.mmax = static_cast<uint16_t>(in.I16());
    cat.nmax = static_cast<uint16_t>(in.I16());
    cat.fmax = static_cast<uint16_t>(in.I16());
    // The three double limits, in this order: wall length, pile length and corrosion rate.
    const std::vector<double> limits = in.FiniteDoubles(3);
    cat.maxWallLength = limits[0];
    cat.maxPileLength = limits[1];
    cat.maxCorrosionRate = limits[2];
    return cat;
}

// The text of any fault is dropped; the reader only reports a corrupted file. The imperial limits
// are derived only from a catalogue that passed the check.
Catalogue Checked(Catalogue cat, const cf::BlockReader& in)
{
    if (!FindCatalogueFault(cat).empty())
        in.Fail();
    DeriveImperialLimits(cat);
    return cat;
}

} // namespace

void DeriveImperialLimits(Catalogue& cat)
{
    // The values are cut, not rounded, to tenths: 11000 kNm/m gives 24720.03 tenths, which becomes
    // 2472.0.
    cat.mmaxImperial = std::trunc(cat.mmax * 10.0 / cf::kMomentFactor) / 10.0;
    cat.nmaxImperial = std::trunc(cat.nmax * 10.0 / cf::kLoadFactor) / 10.0;
    cat.fmaxImperial = std::trunc(cat.fmax * 10.0 / cf::kDeflectionFactor) / 10.0;
    // Lengths are cut to hundredths; a pile length of 33 m gives 108.26 ft where rounding would
    // give 108.27.
    cat.maxWallLengthImperial = std::trunc(cat.maxWallLength * 100.0 / cf::kLengthFactor) / 100.0;
    cat.maxPileLengthImperial = std::trunc(cat.maxPileLength * 100.0 / cf::kLengthFactor) / 100.0;
}

std::string FindCatalogueFault(const Catalogue& cat)
{
    const size_t nSec = cat.sectionNames.size();
    const size_t nLoss = cat.lossSteps.size();
    const size_t nYears = cat.serviceLifePoints.size();

    if (cat.familyRanges.size() != cat.familyNames.size() + 1)
        return "the family ranges do not match the families";
    // Each non-empty range must lie within 0 to nSec - 1. With three sections {2, 2} passes, {2,
    // 3} fails and {0, -1} is empty and passes.
    for (size_t k = 0; k < cat.familyRanges.size(); ++k) {
        const FamilyRange& r = cat.familyRanges[k];
        // A range whose first index is above its last is empty and legal.
        if (r.first <= r.last && (r.first < 0 || static_cast<size_t>(r.last) >= nSec))
            return "family range " + std::to_string(k) + " lies outside the section table";
    }
    if (nLoss < 2 || !StrictlyAscending(cat.lossSteps))
        return "the loss steps must be at least two and ascend";
    // Zeros are allowed, since 0.0 marks a missing value, but NaN and infinities are not.
    if (!TableFits(cat.sx, nLoss, nSec) || !TableFits(cat.ax, nLoss, nSec))
        return "the Sx and Ax tables must hold a number for every loss step and section";
    // Height is stored as int32, so only the four double arrays get the finiteness test below.
    if (cat.height.size() != nSec || cat.pairWidth.size() != nSec || cat.mass.size() != nSec ||
        cat.tf.size() != nSec || cat.tw.size() != nSec)
        return "every section needs h, b, mass, tf and tw";
    if (!AllFinite(cat.pairWidth) || !AllFinite(cat.mass) || !AllFinite(cat.tf) || !AllFinite(cat.tw))
        return "a section value is not a number";
    // Both grade tables are checked the same way as WriteGrades checks them, with finite fyk
    // values added.
    for (const SteelGradeTable* t : {&cat.metricGrades, &cat.imperialGrades}) {
        if (t->names.size() > 127 || t->fyk.size() != t->names.size() || !AllFinite(t->fyk))
            return "a grade table must hold at most 127 grades, each with its fyk";
    }
    if (nYears < 2 || !StrictlyAscending(cat.serviceLifePoints))
        return "the service-life points must be at least two and ascend";
    for (int e = 0; e < kEnvironmentCount; ++e) {
        const EnvironmentTable& env = cat.environments[e];
        // An environment with no detail would give loss rows of zero width.
        if (env.descriptions.empty())
            return "environment " + std::to_string(e) + " has no detail";
        if (!TableFits(env.loss, nYears, env.descriptions.size()))
            return "environment " + std::to_string(e) + " needs a loss for every service-life point and detail";
    }
    // The load limits are uint16 and always numbers; only the three double limits can be
    // non-finite.
    if (!std::isfinite(cat.maxWallLength) || !std::isfinite(cat.maxPileLength) ||
        !std::isfinite(cat.maxCorrosionRate))
        return "a limit is not a number";
    // An empty text means the catalogue is consistent.
    return std::string();
}

Catalogue LoadCatalogue(const uint8_t* data, size_t size)
{
    // kCatalogueFileName is the name the reader uses in its corrupted-file message.
    cf::BlockReader in(data, size, kCatalogueFileName);
    return Checked(Read(in), in);
}

Catalogue LoadCatalogue(const std::vector<uint8_t>& bytes)
{
    return LoadCatalogue(bytes.data(), bytes.size());
}

Catalogue LoadCatalogueFile(const std::string& path)
{
    // Here the reader takes its bytes from `path` and passes the file name for the same message.
    cf::BlockReader in(path, kCatalogueFileName);
    return Checked(Read(in), in);
}

// Writes fields in exactly Read's order; reordering any step here requires the same change in
// Read.
std::vector<uint8_t> WriteCatalogue(const Catalogue& cat)
{
    sps::ByteWriter out;
    const size_t nSec = cat.sectionNames.size();
    WriteCount(out, cat.familyNames.size(), "families");
    WriteCount(out, nSec, "sections");
    WriteNames(out, cat.familyNames, cf::scramble::kFamilyNames);
    // When this raises, `out` is local, so the bytes already written are discarded.
    if (cat.familyRanges.size() != cat.familyNames.size() + 1)
        sps::Raise("Every family needs its range, and row 0 the range of all sections.");
    for (const FamilyRange& r : cat.familyRanges) {
        out.I16(r.first);
        out.I16(r.last);
    }

    WriteCount(out, cat.lossSteps.size(), "loss steps");
    out.I16s(cat.lossSteps);
    // The Sx rows are written first and then the Ax rows, each row holding nSec doubles, which is
    // the order Read fills sx and then ax.
    for (const auto* table : {&cat.sx, &cat.ax}) {
        if (table->size() != cat.lossSteps.size())
            sps::Raise("The Sx and Ax tables need one row per loss step.");
        for (const auto& row : *table) {
            if (row.size() != nSec)
                sps::Raise("The Sx and Ax tables need one value per section.");
            out.F64s(row);
        }
    }

    WriteNames(out, cat.sectionNames, cf::scramble::kSectionNames);
    if (cat.height.size() != nSec || cat.pairWidth.size() != nSec || cat.mass.size() != nSec ||
        cat.tf.size() != nSec || cat.tw.size() != nSec)
        sps::Raise("Every section needs h, b, mass, tf and tw.");
    // Heights are written one int32 at a time to match in.Int32s.
    for (int32_t h : cat.height)
        out.I32(h);
    out.F64s(cat.pairWidth);
    out.F64s(cat.mass);
    out.F64s(cat.tf);
    out.F64s(cat.tw);

    WriteGrades(out, cat.metricGrades, cf::scramble::kMetricGradeNames);
    WriteGrades(out, cat.imperialGrades, cf::scramble::kImperialGradeNames);

    WriteCount(out, cat.serviceLifePoints.size(), "service-life points");
    out.I16s(cat.serviceLifePoints);
    // For each environment this writes its count, its texts and then its loss rows, the layout
    // ReadEnvironment expects after the service-life points.
    for (int e = 0; e < kEnvironmentCount; ++e) {
        const EnvironmentTable& env = cat.environments[e];
        WriteCount(out, env.descriptions.size(), "environment details");
        for (const std::string& d : env.descriptions)
            WriteScrambledText(out, d, TextPeriod(e));
        if (env.loss.size() != cat.serviceLifePoints.size())
            sps::Raise("A corrosion table needs one row per service-life point.");
        for (const auto& row : env.loss) {
            if (row.size() != env.descriptions.size())
                sps::Raise("A corrosion table needs one value per detail.");
            out.F64s(row);
        }
    }

    WriteCount(out, cat.serviceLifeChoices.size(), "service-life choices");
    out.I16s(cat.serviceLifeChoices);
    WriteCount(out, cat.protectionChoices.size(), "protection choices");
    out.I16s(cat.protectionChoices);

    // The limits are written unsigned; Read takes them as I16 and casts them back.
    out.U16(cat.mmax);
    out.U16(cat.nmax);
    out.U16(cat.fmax);
    out.F64(cat.maxWallLength);
    out.F64(cat.maxPileLength);
    out.F64(cat.maxCorrosionRate);
    return out.Bytes();
}

} // namespace cr
