#pragma once

// The viewer "Way Points Viewer": every line of the position log, or only the
// way points. The list is a model over the entries, so a log of half a
// million lines opens without half a million list items.

#include <QAbstractListModel>
#include <QWidget>
#include <string>
#include <vector>

class QCheckBox;
class QListView;

namespace platform {
class InstallationFolder;
}

// The entries of List1, shown as Windows-1252 text.
class ViewerEntries final : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;
    void SetEntries(std::vector<std::string> entries);
    const std::vector<std::string>& entries() const { return entries_; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    std::vector<std::string> entries_;
};

class Form3 : public QWidget {
    Q_OBJECT
  public:
    // The folder outlives the window.
    explicit Form3(const platform::InstallationFolder& folder, QWidget* parent = nullptr);

    // Fills List1 with every line of the log.
    void Form_Load();
    // Reads the log again: only the way points while Check1 is ticked,
    // every line otherwise.
    void Check1_Click();

    QCheckBox* Check1;  // "Only Way Points"
    QListView* List1;
    ViewerEntries* entries;  // List1's model

  private:
    void Fill(bool only_way_points);
    const platform::InstallationFolder& folder_;
};
