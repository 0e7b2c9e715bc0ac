// Choosing a language whose file holds a million keys, or a million sections: the windows
// open the file one after the other and look their captions up in it, some of them missing.
// Reported as a ratio against decoding the same bytes once, measured in the same run.

#include "bench/elapsed_seconds.h"
#include "platform/ini_file.h"
#include "platform/text_codec.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

constexpr int entries = 1'000'000;
// The windows that open the language file for themselves when a language is chosen, and
// about as many captions as the main window sets from it.
constexpr int opens = 4;
constexpr int lookups = 60;

// One section `menu` of `entries` keys.
QByteArray manyKeys() {
    QByteArray bytes = "[menu]\r\n";
    for (int i = 0; i < entries; ++i)
        bytes += "Key" + QByteArray::number(i) + "=Text " + QByteArray::number(i) + "\r\n";
    return bytes;
}

// `entries` sections of one key each.
QByteArray manySections() {
    QByteArray bytes;
    for (int i = 0; i < entries; ++i)
        bytes += "[Section" + QByteArray::number(i) + "]\r\nKey=Text\r\n";
    return bytes;
}

// Reads the file and looks texts up, spread over it, every fourth one missing; false when a
// text that is there was not found.
bool lookUp(const QByteArray& bytes, bool bySection) {
    IniFile file;
    file.loadBytes(bytes);
    for (int n = 0; n < lookups; ++n) {
        const int i = n * (entries / lookups);
        const bool missing = n % 4 == 3;
        const QString number = QString::number(missing ? entries + i : i);
        const QString section =
            bySection ? QStringLiteral("section") + number : QStringLiteral("MENU");
        const QString key = bySection ? QStringLiteral("key") : QStringLiteral("KEY") + number;
        const QString text = file.readString(section, key, QStringLiteral("English"));
        if (text == QStringLiteral("English") ? !missing : missing)
            return false;
    }
    return true;
}

bool openInTurn(const QByteArray& bytes, bool bySection) {
    for (int i = 0; i < opens; ++i) {
        if (!lookUp(bytes, bySection))
            return false;
    }
    return true;
}

void measure(benchmark::State& state, const QByteArray& file, bool bySection) {
    double lookupTotal = 0;
    double decodeTotal = 0;
    static int run = 0; // across the calls of one program run too
    for (auto _ : state) {
        // Another file each time: what was read in the run before does not count.
        const QByteArray bytes = "; run " + QByteArray::number(++run) + "\r\n" + file;
        decodeTotal += seconds_of([&] { benchmark::DoNotOptimize(text_codec::decodeText(bytes)); });
        bool found = false;
        const double seconds = seconds_of([&] { found = openInTurn(bytes, bySection); });
        if (!found) {
            state.SkipWithError("a text in the file was not found, or a missing one was");
            break;
        }
        lookupTotal += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio_to_decode"] = decodeTotal > 0 ? lookupTotal / decodeTotal : 0;
}

void BM_LanguageFileOfManyKeys(benchmark::State& state) {
    measure(state, manyKeys(), false);
}

void BM_LanguageFileOfManySections(benchmark::State& state) {
    measure(state, manySections(), true);
}

BENCHMARK(BM_LanguageFileOfManyKeys)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageFileOfManySections)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
