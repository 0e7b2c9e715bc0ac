// The insert-table and split-cell dialogs: what they keep between showings, which fields
// their layout choice enables, and their result.

#include "regions/editor/tnew_table.h"
#include "regions/editor/tsplit_fm.h"

#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

// Both dialogs are shown through a static Runner that stands in for the user: ShowModal hands it
// the dialog, and the test sets values and clicks buttons there. The runners all return 0, so
// whether ShowModal answers true rests on the button clicked, not on the runner's result.
class TableDialogsTest : public QObject {
    Q_OBJECT

    static QWidget* labelOf(QSpinBox* field) {
        // The label belongs to the form layout's row, not to the field, so it is looked up through
        // the layout of the field's parent. A parent with any other kind of layout gives null.
        auto* form = qobject_cast<QFormLayout*>(field->parentWidget()->layout());
        return form ? form->labelForField(field) : nullptr;
    }

private Q_SLOTS:
    void cleanup() {
        // The runners are static and outlast a test. The split test's runners capture its local
        // lists by reference, so one left set would point at dead variables in the next test.
        TNewTable::Runner::set({});
        TSplitFm::Runner::set({});
    }

    void theInsertTableDialogKeepsWhatWasEntered() {
        TNewTable dialog;
        // The controls have to exist before the starting values are read, as no showing has built
        // them yet.
        dialog.ensureBuilt();
        QCOMPARE(dialog.ud_rows->value(), 4);
        QCOMPARE(dialog.ud_cols->value(), 3);
        QCOMPARE(dialog.ud_percent->value(), 90);
        QVERIFY(dialog.rb_auto_percent->isChecked());
        QVERIFY(!dialog.ud_width->isEnabled());
        QVERIFY(!labelOf(dialog.ud_height)->isEnabled());

        TNewTable::Runner::set([](TNewTable& d) {
            d.ud_cols->setValue(5);
            d.ud_rows->setValue(6);
            d.ud_percent->setValue(80);
            d.btn_ok->click();
            return 0;
        });
        QVERIFY(dialog.ShowModal());
        // Shown again and closed by its title bar: not accepted, the values kept.
        TNewTable::Runner::set([](TNewTable&) { return 0; });
        // This runner clicks nothing, so an acceptance left over from the OK above would show up
        // here as true.
        QVERIFY(!dialog.ShowModal());
        QCOMPARE(dialog.ud_cols->value(), 5);
        QCOMPARE(dialog.ud_rows->value(), 6);
        QCOMPARE(dialog.ud_percent->value(), 80);
        TNewTable::Runner::set([](TNewTable& d) {
            d.btn_cancel->click();
            return 0;
        });
        QVERIFY(!dialog.ShowModal());

        // The layout choice enables its own fields.
        dialog.rb_custom_size->click();
        // The choice is checked in both directions, and the labels must follow their fields.
        QVERIFY(!dialog.ud_percent->isEnabled());
        QVERIFY(!labelOf(dialog.ud_percent)->isEnabled());
        QVERIFY(dialog.ud_width->isEnabled());
        QVERIFY(dialog.ud_height->isEnabled());
        QVERIFY(labelOf(dialog.ud_width)->isEnabled());
        dialog.rb_auto_percent->click();
        QVERIFY(dialog.ud_percent->isEnabled());
        QVERIFY(!dialog.ud_width->isEnabled());

        // The up-downs stop at their limits.
        const struct {
            QSpinBox* box;
            int maximum;
        } limits[] = {{dialog.ud_cols, 255},
                      {dialog.ud_rows, 255},
                      {dialog.ud_percent, 100},
                      {dialog.ud_width, 1000},
                      {dialog.ud_height, 1000}};
        // Setting the maximum and stepping once pins the limit from both sides: with a limit of
        // 300 the step would reach 256, and with one of 200 the box would already hold 200 instead
        // of 255.
        for (const auto& limit : limits) {
            limit.box->setValue(limit.maximum);
            limit.box->stepUp();
            QCOMPARE(limit.box->value(), limit.maximum);
        }
    }

    void theSplitDialogStartsAtTwoEveryTime() {
        TSplitFm dialog;
        QList<int> shown; // columns and rows as each showing began
        QList<int> limits;
        TSplitFm::Runner::set([&](TSplitFm& d) {
            shown << d.ud_col->value() << d.ud_row->value();
            d.ud_col->setValue(100);
            d.ud_col->stepUp();
            // Columns stop at 100 and rows at 500, so each step up must leave its value alone.
            d.ud_row->setValue(500);
            d.ud_row->stepUp();
            limits << d.ud_col->value() << d.ud_row->value();
            d.btn_ok->click();
            return 0;
        });
        QVERIFY(dialog.ShowModal());
        QCOMPARE(limits, (QList<int>{100, 500}));
        TSplitFm::Runner::set([&](TSplitFm& d) {
            shown << d.ud_col->value() << d.ud_row->value();
            d.btn_cancel->click();
            return 0;
        });
        QVERIFY(!dialog.ShowModal());
        // Two showings record two numbers each. The 100 and 500 accepted in the first are gone by
        // the second, unlike the insert-table dialog, which keeps its entries.
        QCOMPARE(shown, (QList<int>{2, 2, 2, 2}));
    }
};

QTEST_MAIN(TableDialogsTest)
#include "tst_table_dialogs.moc"
