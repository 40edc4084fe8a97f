// The modal "Property Classes" dialog: the user ticks registry classes to add to a schema list.
#pragma once

#include "app/properties/PropertyClassListModel.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

namespace bx {
class Property;
}

namespace platform {
class DialogRunner;
}

class CPropClassList : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 314 };

    // Lists the registry's classes that are not system classes; both results start empty.
    explicit CPropClassList(QWidget* parent = nullptr);

    // Runs the dialog; after OK the results hold the ticked classes in list order, after Cancel
    // they are empty. Returns QDialog::Accepted or QDialog::Rejected.
    int DoModal(platform::DialogRunner& runner);

    // Appends a row: the prototype's class name and value type name.
    void AddPropertyClass(bx::Property* prototype);
    // Appends a row: the given text and the prototype's value type name.
    void AddNamedPropertyClass(const std::u16string& text, bx::Property* prototype);

    const PropertyClassListModel& list() const { return m_list; }
    PropertyClassListModel& list() { return m_list; }

    // The ticked prototypes (owned by the registry) and their display names.
    std::vector<bx::Property*> m_selectedClasses;
    std::vector<std::string> m_selectedNames;

private:
    void OnInitDialog();
    void createControls();
    // The focus moved to another row: labels 1037 and 1038 describe its class.
    void OnLvnItemchangingClassList(const QModelIndex& current, const QModelIndex& previous);
    void OnBnClickedOk();
    void collectTickedRows();

    PropertyClassListModel m_list;
    QTableView* m_view = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_description = nullptr;
    bool m_collected = false;
};

// Runs the "Property Classes" dialog and appends the chosen classes; Cancel changes nothing.
void AddPropertyClassesToList(PropertyClassListModel& list, platform::DialogRunner& runner, QWidget* parent = nullptr);
