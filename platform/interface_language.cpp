#include "platform/interface_language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator> g_translator;

void remove_translation() {
    if (g_translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(g_translator.get());
    g_translator.reset();
}

// Windows take the new locale when the application is told of the change.
void tell_windows() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(application, &change);
    }
}

} // namespace

namespace interface_language {

QLocale locale_of(bool chosen, const QString& localeName) {
    if (!chosen)
        return QLocale(QLocale::Chinese, QLocale::China);
    if (localeName.isEmpty())
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale(localeName);
}

bool apply(const QLocale& locale, const QString& translationsFolder) {
    QLocale::setDefault(locale);
    remove_translation();
    bool translated = locale.language() == QLocale::English;
    if (!translated) {
        const QString folder = translationsFolder.isEmpty()
                                   ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                   : translationsFolder;
        // Qt's own texts are all in the one file of its base module.
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
            QCoreApplication::instance()) {
            QCoreApplication::installTranslator(translator.get());
            g_translator = std::move(translator);
            translated = true;
        }
    }
    tell_windows();
    return translated;
}

} // namespace interface_language
