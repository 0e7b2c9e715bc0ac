#include "widgets/date_time_field.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// Watches the field's text: the click has placed the caret, and the field its current part,
// by the time the button is released.
class PartOnClick : public QObject {
public:
    explicit PartOnClick(QDateTimeEdit* field) : QObject(field), m_field(field) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* text = static_cast<QLineEdit*>(watched);
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                !text->hasSelectedText())
                m_field->setSelectedSection(m_field->currentSection());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDateTimeEdit* m_field;
};

} // namespace

namespace date_time_field {

void selectPartOnClick(QDateTimeEdit* field) {
    // The field's own text, not one of a calendar it may show.
    if (auto* text = field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        text->installEventFilter(new PartOnClick(field));
}

} // namespace date_time_field
