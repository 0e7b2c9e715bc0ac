/*
 * Turns one controller's settings into display strings, asking the translation lookup for words at
 * the moment of the call. Nothing is cached, so after a change of language a summary must be made
 * again to take the new words.
 */
#include "link/transport/screen_summary.h"

#include "link/transport/link_texts.h"
#include "model/controller_summary.h"
#include "model/records.h"
#include "platform/translation.h"

namespace {

QString link_text(const control_card_struct& card) {
    switch (card.comm_mode) {
    case comm_serial:
        // All three values go in through one arg call, so a port name that held a place marker
        // would be shown as it stands.
        return QStringLiteral("%1 , %2 %3")
            .arg(card.com_port,
                 translation::text(QStringLiteral("Setup"), QStringLiteral("Baudrate"),
                                   QStringLiteral("Baudrate"), QStringLiteral("波特率")),
                 card.baud_rate);
    case comm_network:
        // The mode too: with a temporary address the fixed one is not where the link goes.
        return QStringLiteral("%1 , %2").arg(
            translation::text(QStringLiteral("Text"), QStringLiteral("Network"),
                              QStringLiteral("Network"), QStringLiteral("网络")),
            link_texts::network_target(card));
    case comm_gprs:
        return QStringLiteral("GPRS , %1").arg(card.server_ip);
    case comm_usb:
        return QStringLiteral("USB");
    // An unknown mode leaves the link text empty, while model and size are still filled in.
    default:
        return QString();
    }
}

} // namespace

screen_summary summarise_screen(const control_card_struct& card) {
    return {card.controller_model,
            QStringLiteral("%1*%2 , %3")
                .arg(card.width)
                .arg(card.height)
                .arg(colour_mode_name(card.colour_mode, translation::languageFile())),
            link_text(card)};
}
