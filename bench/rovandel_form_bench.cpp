// Rovandel's main form offscreen: one keystroke in the bending moment field
// (goal: under 1 ms, with the list searched again in the Sfmin mode), the Sf
// summary grid computed again, and the start-up to the main form built,
// without the splash window (goal: under 150 ms).
#include "corrosion/gui/form.h"
#include "platform/gui/fakes.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// Builds a form that reads its data files from SPS_BIN_DIR and keeps its INI file inside `dir`. It
// then runs FormCreate, which is the start-up that BM_StartupToMainForm times.
std::unique_ptr<cr::TForm1> NewForm(const QTemporaryDir& dir)
{
    auto form = std::make_unique<cr::TForm1>(
        cr::FormPaths{QStringLiteral(SPS_BIN_DIR), dir.filePath(QStringLiteral("Rovandel.INI"))});
    form->FormCreate();
    return form;
}

void Keystroke(benchmark::State& state, bool search)
{
    // Declared before the directory and the form, so it is destroyed after both.
    sps::FakePlatform platform;
    QTemporaryDir dir;
    std::unique_ptr<cr::TForm1> form = NewForm(dir);
    // Metric units and nonzero load and deflection are set before timing, so every timed keystroke
    // runs against the same inputs.
    form->MenuMetric->trigger();
    form->Edit_Load->setText(QStringLiteral("100"));
    form->Edit_Deflection->setText(QStringLiteral("2"));
    if (search) {
        form->Edit_Sfmin->setText(QStringLiteral("1.50"));
        form->Edit_SfMax->setText(QStringLiteral("3.00"));
        // Switches to Sfmin search with a window of 1.50 to 3.00 before the loop, so each timed
        // keystroke lists in that mode.
        form->MenuSelectSfminClick();
    }
    bool odd = false;
    for (auto _ : state) {
        // Alternating 300 and 301 makes each iteration a real change of the text. No iteration
        // sets the text the field already holds.
        form->Edit_Moment->setText(odd ? QStringLiteral("300") : QStringLiteral("301"));
        odd = !odd;
    }
}

void BM_KeystrokeListAll(benchmark::State& state) { Keystroke(state, false); }
void BM_KeystrokeSfminSearch(benchmark::State& state) { Keystroke(state, true); }

void BM_SummaryGridShown(benchmark::State& state)
{
    sps::FakePlatform platform;
    QTemporaryDir dir;
    std::unique_ptr<cr::TForm1> form = NewForm(dir);
    form->Edit_Moment->setText(QStringLiteral("300"));
    // The moment is set once, outside the loop. Only the grid's show handler is timed.
    for (auto _ : state)
        form->TabSheetSFTableShow();
}

void BM_StartupToMainForm(benchmark::State& state)
{
    sps::FakePlatform platform;
    QTemporaryDir dir;
    for (auto _ : state) {
        // Each iteration builds and destroys a whole form in the same temporary directory, so the
        // time covers construction, FormCreate and teardown.
        std::unique_ptr<cr::TForm1> form = NewForm(dir);
        benchmark::DoNotOptimize(form.get());
    }
}

} // namespace

BENCHMARK(BM_KeystrokeListAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeSfminSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SummaryGridShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupToMainForm)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The offscreen platform is used unless the environment already names one. It is set before
    // QApplication, which picks the platform when it is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
