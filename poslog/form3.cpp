/*
 * Shows the position log in a read-only list, green text on black: a list model holds the chosen
 * lines, and the window refills it from the log file on load and on each click of the way-point
 * box. Each fill rereads the whole file through ReadViewerEntries and swaps the model's rows in
 * one reset, so the view drops its old rows and asks for the count again.
 */
#include "poslog/form3.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QListView>

#include "common/platform_services.h"
#include "common/ui_support.h"
#include "common/widget_text.h"
#include "poslog/position_log.h"

void ViewerEntries::SetEntries(std::vector<std::string> entries) {
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

// Only the invisible root has children; a valid parent has no rows, which keeps the model a flat
// list.
int ViewerEntries::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant ViewerEntries::data(const QModelIndex& index, int role) const {
    // Roles other than display, and rows outside the stored entries, give an empty QVariant, which
    // the view shows as nothing.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= entries_.size())
        return {};
    return text::ToWidget(entries_[static_cast<std::size_t>(index.row())]);
}

Form3::Form3(const platform::InstallationFolder& folder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(folder) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Way Points Viewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(ui::TwipsRect(0, 0, 10740, 4590).size());

    Check1 = new QCheckBox(QStringLiteral("Only Way Points"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(ui::TwipsRect(120, 120, 2295, 255));
    connect(Check1, &QCheckBox::clicked, this, &Form3::Check1_Click);

    entries = new ViewerEntries(this);
    List1 = new QListView(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(ui::TwipsRect(120, 480, 10455, 3885));
    // Every row has the same height: the view then never measures all rows.
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QPalette palette = List1->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, QColor(0, 255, 0));
    List1->setPalette(palette);
    List1->setModel(entries);
}

void Form3::Form_Load() {
    Fill(false);
}

void Form3::Check1_Click() {
    // A partly checked box counts as unchecked; only Checked limits the list to way points.
    Fill(Check1->checkState() == Qt::Checked);
}

void Form3::Fill(bool only_way_points) {
    entries->SetEntries(
        poslog::ReadViewerEntries(poslog::PositionLogPath(folder_), only_way_points));
}
