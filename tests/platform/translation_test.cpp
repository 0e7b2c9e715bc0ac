#include "platform/ini_file.h"
#include "platform/translation.h"
#include "support/temp_program_folder.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// The threads that decode pictures ahead build the line of a file they cannot read through
// the language file, while the user may choose another language: a lookup read a file being
// let go, and lookups on a file not yet looked up in built its index together.
TEST(Translation, LookupsFromOtherThreadsOutliveAChangeOfLanguage) {
    TempProgramFolder folder;
    QByteArray text;
    for (int s = 0; s < 40; ++s) {
        text += "[S" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 40; ++k)
            text += "K" + QByteArray::number(k) + "=v" + QByteArray::number(s * 100 + k) + "\r\n";
    }
    std::atomic<bool> stop = false;
    std::atomic<int> wrong = 0;
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&, t] {
            for (int n = t; !stop; n += 7) {
                const int s = n % 40;
                const int k = (n / 40) % 40;
                const QString got =
                    translation::text(QStringLiteral("S%1").arg(s), QStringLiteral("K%1").arg(k),
                                      QStringLiteral("e"), QStringLiteral("c"));
                if (got != QStringLiteral("c") && got != QStringLiteral("v%1").arg(s * 100 + k))
                    ++wrong;
            }
        });
    }
    for (int round = 0; round < 300; ++round) {
        // A file of other bytes each time, so that nothing read before is kept for it.
        const QString path =
            folder.write("lang.ini", text + ";" + QByteArray::number(round) + "\r\n");
        auto file = std::make_unique<IniFile>(path);
        translation::setLanguageFile(file.get());
        std::this_thread::yield();
        translation::setLanguageFile(nullptr);
        file.reset();
    }
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong, 0);
}
