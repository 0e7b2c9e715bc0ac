/*
 * Keeps a tree of three levels, the screen, its programs and their regions, and turns the selected
 * node into a page of Form3 and a view on Form4. A node's level tells what it stands for, and its
 * place among its siblings is the index used to look it up in the document, so both must keep the
 * same order. A change of the current item runs markSelected and then tv1Change, which hands over
 * to showScreen, showProgram or showRegion. Code that rebuilds the tree or deletes nodes blocks
 * the tree's signals so that this path does not run on a half-changed tree.
 */
#include "mainwindow/tform2.h"

#include "link/dialogs/tform10.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tform4.h"
#include "mainwindow/tool_icons.h"
#include "mainwindow/tscroll_box_ex.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/loading_guard.h"
#include "regions/panel/tform3.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

TForm2* Form2 = nullptr;

namespace {

const QString screen_node_text = QStringLiteral("显示屏1");

// Insets the canvas's region panel by the program's border, or gives it the whole canvas.
void insetRegionPanel(const program_struct& program, bool updateColourChoice) {
    if (!Form4)
        return;
    if (Form3)
        Form3->enableProgramBorder(program, updateColourChoice);
    Form4->insetRegionPanel(program);
    Form4->redrawProgramBorder();
}

// Makes the program at `index` current: the old program's boxes released, the new one's
// bound and drawn, the region panel inset by its border.
program_struct* switchToProgram(play_list_struct* list, int index, bool updateColourChoice) {
    // An index without a program returns null before anything is released, so the current program
    // and its boxes stay as they were.
    program_struct* program = program_at(list, index);
    if (!program)
        return nullptr;
    // The order matters: the release call comes while the old program is still current, the bind
    // call after select_program has changed it.
    if (Form4)
        Form4->RebindRegionBoxes(true);
    select_program(list, index);
    if (Form4)
        Form4->RebindRegionBoxes(false);
    insetRegionPanel(*program, updateColourChoice);
    return program;
}

} // namespace

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("显示屏列表"));
    resize(167, 427);
    tv1 = new QTreeWidget(this);
    tv1->setHeaderHidden(true);
    tv1->setIndentation(20);
    tv1->setIconSize(QSize(20, 20));
    tv1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tv1);
    pm1 = new QMenu(this);
    // The position arrives in the viewport's coordinates, so it is mapped from the viewport and
    // not from the tree widget.
    connect(tv1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm1->popup(tv1->viewport()->mapToGlobal(at)); });
    connect(tv1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                markSelected(current, previous);
                tv1Change();
            });
    resetToScreenNode();
    FormCreate();
}

// Counts the parents: 0 for the screen, 1 for a program, 2 for a region, and -1 for no node.
int TForm2::nodeLevel(const QTreeWidgetItem* node) {
    if (!node)
        return -1;
    int level = 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        ++level;
    return level;
}

// Gives -1 for null and for a node that is in no tree. The casts are there because Qt's lookups
// take non-const pointers; the node is not changed.
int TForm2::nodeIndex(const QTreeWidgetItem* node) {
    if (!node)
        return -1;
    if (node->parent())
        return node->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(node));
    return node->treeWidget()
               ? node->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(node))
               : -1;
}

int TForm2::regionImage(int kind) {
    // Indexed by region kind, so the entries must stay in the order of the kind numbers: kind 2
    // gives picture 5. A kind outside the table gets the screen picture instead of reading past
    // the end.
    static const int images[region_kind_count] = {6, 7, 5, 8, 14, 15, 17, 0, 0, 18};
    return kind >= 0 && kind < region_kind_count ? images[kind] : tool_icons::screen;
}

QTreeWidgetItem* TForm2::screenNode() const {
    return tv1->topLevelItem(0);
}

QTreeWidgetItem* TForm2::selectedNode() const {
    return tv1->currentItem();
}

void TForm2::selectNode(QTreeWidgetItem* node) {
    tv1->setCurrentItem(node);
}

void TForm2::selectAndShowNode(QTreeWidgetItem* node) {
    // Making the current item current again sends no signal, so the page is refreshed by a direct
    // call.
    if (selectedNode() == node)
        tv1Change();
    else
        selectNode(node);
}

void TForm2::setNodeImage(QTreeWidgetItem* node, int picture) {
    if (node)
        node->setIcon(0, tool_icons::icon(picture));
}

void TForm2::resetToScreenNode() {
    // Keeps tv1Change from running while the tree is emptied. The new screen node is not made
    // current here.
    const QSignalBlocker quiet(tv1);
    tv1->clear();
    auto* screen = new QTreeWidgetItem(tv1, {screen_node_text});
    setNodeImage(screen, tool_icons::screen);
}

int TForm2::selectedLevel() const {
    return nodeLevel(selectedNode());
}

QString TForm2::selectedNodeText() const {
    QTreeWidgetItem* node = selectedNode();
    return node ? node->text(0) : QString();
}

void TForm2::renameSelectedNode(const QString& text) {
    if (QTreeWidgetItem* node = selectedNode())
        node->setText(0, text);
}

void TForm2::setScreenNodeText(const QString& text) {
    if (QTreeWidgetItem* screen = screenNode())
        screen->setText(0, text);
}

void TForm2::selectScreenNode() {
    selectNode(screenNode());
}

bool TForm2::selectProgramNode(int index) {
    // child() gives null for an index out of range, and the selection then stays as it is.
    QTreeWidgetItem* node = screenNode() ? screenNode()->child(index) : nullptr;
    if (!node)
        return false;
    selectNode(node);
    return true;
}

// Finds the program from where the selection stands: the document's current program for the screen
// node, the node itself for a program, the parent for a region. With no selection or no such
// region nothing changes.
void TForm2::selectRegionNode(int index) {
    QTreeWidgetItem* node = selectedNode();
    QTreeWidgetItem* programNode = nullptr;
    switch (nodeLevel(node)) {
    case 0:
        if (play_list_struct* list = current_play_list())
            programNode = node->child(list->current_program_index);
        break;
    case 1:
        programNode = node;
        break;
    case 2:
        programNode = node->parent();
        break;
    default:
        break;
    }
    if (programNode && programNode->child(index))
        selectNode(programNode->child(index));
}

void TForm2::selectProgramOfSelectedRegion() {
    if (selectedLevel() == 2)
        selectNode(selectedNode()->parent());
}

// ringIndex counts only while the screen is selected; otherwise the node goes right behind the
// selected program, or behind the program of the selected region. With a region of program 1
// selected it lands at index 2. The document must already hold the new program at that place,
// since selecting the node shows the program by its index.
void TForm2::insertProgramNode(const QString& name, int ringIndex) {
    QTreeWidgetItem* selected = selectedNode();
    const int level = nodeLevel(selected);
    QTreeWidgetItem* screen = screenNode();
    if (level < 0 || !screen)
        return;
    auto* node = new QTreeWidgetItem(QStringList{name});
    setNodeImage(node, tool_icons::program);
    if (level == 0) {
        screen->insertChild(ringIndex, node);
    } else {
        QTreeWidgetItem* programNode = level == 1 ? selected : selected->parent();
        screen->insertChild(screen->indexOfChild(programNode) + 1, node);
    }
    selectNode(node);
    if (level == 0 && !node->isExpanded())
        node->setExpanded(true);
}

// A selected program gets the node as its last child; a selected region gets it as its next
// sibling. With the screen or nothing selected no node is made.
void TForm2::insertRegionNode(const QString& name, int kind) {
    QTreeWidgetItem* selected = selectedNode();
    const int level = nodeLevel(selected);
    if (level != 1 && level != 2)
        return;
    auto* node = new QTreeWidgetItem(QStringList{name});
    setNodeImage(node, regionImage(kind));
    if (level == 1) {
        selected->addChild(node);
    } else {
        QTreeWidgetItem* programNode = selected->parent();
        programNode->insertChild(programNode->indexOfChild(selected) + 1, node);
    }
    selectNode(node);
    if (!node->isExpanded())
        node->setExpanded(true);
}

void TForm2::removeSelectedNode() {
    removeNode(selectedNode());
}

void TForm2::reselectEveryProgram() {
    QTreeWidgetItem* screen = screenNode();
    const int programs = screen ? screen->childCount() : 0;
    if (programs == 0)
        return;
    QTreeWidgetItem* selected = selectedNode();
    const int level = nodeLevel(selected);
    const int kept = level == 1   ? nodeIndex(selected)
                     : level == 2 ? nodeIndex(selected->parent())
                                  : 0;
    for (int i = 0; i < programs; ++i) {
        // Starts behind the kept program so that it comes last and ends up selected: with 3
        // programs and index 1 kept, the order is 2, 0, 1. A single program that is already
        // selected still gets shown, because selectAndShowNode does not depend on a signal.
        selectAndShowNode(screen->child((kept + 1 + i) % programs));
    }
}

void TForm2::showEveryProgramAtScreenSize() {
    const play_list_struct* list = current_play_list();
    if (!list)
        return;
    if (Form4)
        Form4->setCanvasSize(list->card.width, list->card.height);
    if (list->program_count > 0) {
        reselectEveryProgram();
    } else {
        selectScreenNode();
        // Needed when the screen node was already current, as selecting it then sends no signal.
        tv1Change();
    }
    if (Form4)
        Form4->sbx_panelResize();
}

// Selects the next sibling, else the previous one, else the parent. The document must have dropped
// its entry before this call, because tv1Change looks the neighbour up by its new index: after
// child 1 of 3 is removed, the former child 2 is found at index 1.
void TForm2::removeNode(QTreeWidgetItem* node) {
    if (!node)
        return;
    QTreeWidgetItem* parent = node->parent();
    const int index = nodeIndex(node);
    QTreeWidgetItem* next = parent ? parent->child(index + 1) : nullptr;
    QTreeWidgetItem* previous = parent && index > 0 ? parent->child(index - 1) : nullptr;
    QTreeWidgetItem* target = next ? next : previous ? previous : parent;
    {
        // Deleting the current node makes Qt choose another one by itself; the blocker keeps
        // tv1Change from running on that passing choice. The two calls below then do the signal's
        // work, with null as the previous node since the old one is gone.
        const QSignalBlocker quiet(tv1);
        delete node;
        tv1->setCurrentItem(target);
    }
    markSelected(target, nullptr);
    tv1Change();
}

void TForm2::RebuildFromDocument(const QList<QStringList>& regionNodeNames) {
    // Read before the reset, which puts the default text back.
    const QString screenText = screenNode() ? screenNode()->text(0) : screen_node_text;
    resetToScreenNode();
    screenNode()->setText(0, screenText);
    play_list_struct* list = current_play_list();
    if (!list)
        return;
    // The reset's own blocker has ended by now, so a new one covers the building of the nodes. No
    // node is made current here, so a caller that wants a page shown must select one.
    const QSignalBlocker quiet(tv1);
    for (int p = 0; p < list->program_count; ++p) {
        program_struct* program = program_at(list, p);
        auto* programNode = new QTreeWidgetItem(screenNode(), {fixed_text(program->name)});
        setNodeImage(programNode, tool_icons::program);
        for (int r = 0; r < program->window_count; ++r) {
            window_struct* region = region_at(program, r);
            // value() gives an empty list when there are no names for this program. A region
            // without a given name uses its own: with two names for three regions, the third shows
            // region->name.
            const QStringList names = regionNodeNames.value(p);
            const QString text = r < names.size() ? names.at(r) : fixed_text(region->name);
            auto* regionNode = new QTreeWidgetItem(programNode, {text});
            setNodeImage(regionNode, regionImage(region->kind));
        }
    }
    screenNode()->setExpanded(true);
}

void TForm2::markSelected(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    // An empty brush removes the node's own colour, so it is drawn in the default one again.
    if (previous)
        previous->setForeground(0, QBrush());
    if (current)
        current->setForeground(0, Qt::red);
}

// The position just after the Edit menu's second separator: the delete item.
int TForm2::editMenuSplit() const {
    // For the items A, B, separator, C, separator, D the result is 5, the index of D. It is -1
    // without Form1, with fewer than two separators, or when nothing follows the second.
    if (!Form1)
        return -1;
    const QList<QAction*> items = Form1->editMenuItems();
    int separators = 0;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->isSeparator() && ++separators == 2)
            return i + 1 < items.size() ? i + 1 : -1;
    }
    return -1;
}

// Puts the item at the split first, then a separator, then the items ahead of the second
// separator. With A, B, separator, C, separator, D, where k is 5, the menu becomes D, separator,
// A, B, separator, C. With no split the menu stays empty.
void TForm2::FormCreate() {
    pm1->clear();
    const int k = editMenuSplit();
    if (k < 0)
        return;
    const QList<QAction*> items = Form1->editMenuItems();
    auto copyItem = [this](QAction* source) {
        QAction* copy = pm1->addAction(source->text());
        // The copy keeps a pointer to its source, so the source item must live as long as the copy
        // can be clicked.
        connect(copy, &QAction::triggered, Form1, [source] { Form1->runMenuItem(source); });
    };
    copyItem(items[k]);
    pm1->addSeparator();
    for (int n = 0; n <= k - 2; ++n) {
        if (items[n]->isSeparator())
            pm1->addSeparator();
        else
            copyItem(items[n]);
    }
}

void TForm2::ApplyLanguage() {
    const int k = editMenuSplit();
    const QList<QAction*> copies = pm1->actions();
    // Relies on the layout FormCreate made: copy 0 is item k, copy 1 the added separator, and copy
    // 2 + n is item n. That makes k + 1 entries, 6 for k = 5, and a menu left empty is skipped. If
    // the Edit menu's order changes, FormCreate must run again first.
    if (k >= 0 && copies.size() >= k + 1) {
        const QList<QAction*> items = Form1->editMenuItems();
        copies[0]->setText(items[k]->text());
        for (int n = 0; n <= k - 2; ++n)
            copies[2 + n]->setText(items[n]->text());
    }
    tv1Change();
}

void TForm2::tv1Change() {
    QTreeWidgetItem* node = tv1->currentItem();
    // The show methods below use Form3 without a check of their own and rely on this one.
    if (!node || !Form3)
        return;
    Form3->showNodeName(node->text(0));
    // Turned on for every level first; showScreen and showProgram turn it off again, so a region's
    // geometry stays editable.
    Form3->setGeometryEditsEnabled(true);
    Form3->redt_singleExit();
    const int level = nodeLevel(node);
    Form3->setRegionBorderVisible(level == 2);
    if (level == 0)
        showScreen();
    else if (level == 1)
        showProgram(node);
    else if (level == 2)
        showRegion(node);
}

void TForm2::showScreen() {
    play_list_struct* list = current_play_list();
    if (!list)
        return;
    const control_card_struct& card = list->card;
    Form3->showScreenPage();
    if (Form4) {
        Form4->resize(card.width, card.height);
        // With the last program deleted, its border must not stay on the canvas.
        Form4->redrawProgramBorder();
    }
    Form3->showScreenSettings(card);
    Form3->showScreenDetail(ScreenPage::row_file, card.project_path);
    // Held until the method returns, so the geometry and grid calls below run while Form3 is
    // marked as loading.
    const LoadingGuard loading = Form3->markLoading();
    Form3->showGeometry({0, 0, card.width, card.height});
    Form3->setGeometryEditsEnabled(false);
    Form3->repaintScreenGrid();
    if (Form10)
        Form10->ApplyColourMode();
}

void TForm2::showProgram(QTreeWidgetItem* node) {
    play_list_struct* list = current_play_list();
    if (!list)
        return;
    const LoadingGuard loading = Form3->markLoading();
    Form3->showProgramPage();
    // Runs even if this program is already current, so selecting its node again rebinds and
    // redraws its boxes.
    program_struct* program = switchToProgram(list, nodeIndex(node), true);
    if (!program)
        return;
    if (!node->isExpanded())
        node->setExpanded(true);
    Form3->showProgram(*program);
    Form3->setGeometryEditsEnabled(false);
}

void TForm2::showRegion(QTreeWidgetItem* node) {
    play_list_struct* list = current_play_list();
    if (!list)
        return;
    const int programIndex = nodeIndex(node->parent());
    // Switches only when the region belongs to another program, so moving between regions of one
    // program leaves the boxes bound.
    if (programIndex != list->current_program_index || !list->current_program) {
        if (!switchToProgram(list, programIndex, false))
            return;
    }
    program_struct* program = list->current_program;
    // Must come before select_region, which changes the current region: afterwards the old box
    // could no longer be reached from here to take its selection off.
    if (program->current_window && program->current_window->box)
        program->current_window->box->SetSelected(false);
    const int index = nodeIndex(node);
    window_struct* region = region_at(program, index);
    if (!region)
        return;
    if (region->box) {
        // Brings the box above the others it may overlap.
        region->box->raise();
        region->box->SetSelected(true);
    }
    select_region(program, index);
    Form3->showRegion(*region);
}
