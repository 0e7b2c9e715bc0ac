#pragma once

#include "cluster/db/terminal_record.h"

#include <QList>
#include <QStringList>
#include <QTreeWidget>

// The terminal list of the cluster windows: one row with a check box per terminal, under
// the group "在线" when its status is exactly that, else under "离线".  Columns "名称",
// "分组", "待处理命令", "IP", "上线时间", "下线时间", "编号".  The rows keep the order they
// were filled in, whatever group shows them.
class TerminalListView : public QTreeWidget {
public:
    static constexpr int id_column = 6;

    explicit TerminalListView(QWidget* parent = nullptr);

    // Replaces every row; none is ticked.
    void fill(const QList<terminal_record>& terminals);
    // The rows in the order they were filled in.
    const QList<QTreeWidgetItem*>& rows() const { return m_rows; }
    // The "编号" texts of the ticked rows, in that order.
    QStringList tickedIds() const;

    QTreeWidgetItem* onlineGroup() const { return m_online; }
    QTreeWidgetItem* offlineGroup() const { return m_offline; }

private:
    void addGroups();

    QTreeWidgetItem* m_online = nullptr;
    QTreeWidgetItem* m_offline = nullptr;
    QList<QTreeWidgetItem*> m_rows;
};
