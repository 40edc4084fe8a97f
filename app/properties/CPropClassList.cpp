/*
 * The constructor builds the controls and fills the list from the registry, and DoModal then runs
 * the dialog. On OK the ticked rows are copied into two parallel vectors, the prototypes and their
 * shown names, which AddPropertyClassesToList appends to the caller's list. The prototypes are
 * plain pointers into the registry, so the registry must outlive both the dialog and the lists
 * that received them.
 */
#include "app/properties/CPropClassList.h"

#include "app/properties/CPropertyRegistry.h"
#include "app/properties/PropertyLists.h"

#include "bx/model/values/Property.h"
#include "platform/framework/DialogRunner.h"
#include "platform/framework/DialogUnits.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

CPropClassList::CPropClassList(QWidget* parent)
    : QDialog(parent),
      m_list(QStringLiteral("Type"), 100, QStringLiteral("Class"), 170)
{
    setObjectName(platform::DialogUnits::controlName(IDD));
    setWindowTitle(QStringLiteral("Property Classes"));
    setFont(platform::DialogUnits::dialogFont());
    // The controls must exist first, because OnInitDialog uses the labels and the table at once.
    createControls();
    OnInitDialog();
}

void CPropClassList::createControls()
{
    const platform::DialogUnits& units = platform::DialogUnits::standard();
    // Sizes and positions are given in dialog units and converted to pixels, so they follow the
    // dialog font.
    setFixedSize(units.toPixelsX(221), units.toPixelsY(233));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(platform::DialogUnits::controlName(1));
    ok->setDefault(true);
    units.place(*ok, 108, 212, 50, 14);
    connect(ok, &QPushButton::clicked, this, &CPropClassList::OnBnClickedOk);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(platform::DialogUnits::controlName(2));
    units.place(*cancel, 164, 212, 50, 14);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_view = new QTableView(this);
    m_view->setObjectName(platform::DialogUnits::controlName(1036));
    units.place(*m_view, 7, 7, 207, 165);

    // The text of both labels is a placeholder that OnInitDialog clears.
    m_title = new QLabel(QStringLiteral("Static"), this);
    m_title->setObjectName(platform::DialogUnits::controlName(1037));
    units.place(*m_title, 7, 174, 207, 10);

    m_description = new QLabel(QStringLiteral("Static"), this);
    m_description->setObjectName(platform::DialogUnits::controlName(1038));
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    units.place(*m_description, 7, 184, 207, 25);

    // The tab order follows the resource: OK, Cancel, the list.
    setTabOrder(ok, cancel);
    setTabOrder(cancel, m_view);
}

void CPropClassList::OnInitDialog()
{
    m_selectedClasses.clear();
    m_selectedNames.clear();
    QFont normal = m_title->font();
    normal.setWeight(QFont::Normal);
    m_title->setFont(normal);
    m_title->clear();
    m_description->clear();

    ShowPropertyClassList(*m_view, m_list);
    // A Qt view has a selection model only once it shows a model, so this connection has to follow
    // the call above. Setting another model later would call for a new connection.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CPropClassList::OnLvnItemchangingClassList);

    const CPropertyRegistry& registry = *CPropertyRegistry::GetInstance();
    for (std::size_t i = 0; i < registry.m_prototypes.size(); ++i) {
        bx::Property* prototype = registry.m_prototypes[i].get();
        // System classes are not offered, so a row number in this list can differ from the index
        // in the registry.
        if (prototype->isSystem())
            continue;
        // The row shows the registry's display name, not the prototype's class name; that text is
        // also what ends up in m_selectedNames.
        AddNamedPropertyClass(QString::fromStdString(registry.m_names[i]).toStdU16String(), prototype);
    }
}

void CPropClassList::AddPropertyClass(bx::Property* prototype)
{
    m_list.appendRow(QString::fromStdString(prototype->className()), QString::fromStdString(prototype->valueTypeName()),
                     prototype);
}

void CPropClassList::AddNamedPropertyClass(const std::u16string& text, bx::Property* prototype)
{
    m_list.appendRow(QString::fromStdU16String(text), QString::fromStdString(prototype->valueTypeName()), prototype);
}

int CPropClassList::DoModal(platform::DialogRunner& runner)
{
    // Results of an earlier run are dropped, so one dialog object can be run again.
    m_selectedClasses.clear();
    m_selectedNames.clear();
    m_collected = false;
    const int result = runner.run(*this);
    if (result != QDialog::Accepted) {
        m_selectedClasses.clear();
        m_selectedNames.clear();
        return QDialog::Rejected;
    }
    // The runner may report acceptance without a click on OK, and the ticks are then collected
    // here. After a click they were already collected.
    if (!m_collected)
        collectTickedRows();
    return QDialog::Accepted;
}

void CPropClassList::OnLvnItemchangingClassList(const QModelIndex& current, const QModelIndex& previous)
{
    // A move to another column of the same row changes nothing, and when no row is current the
    // labels keep their last text.
    if (!current.isValid() || (previous.isValid() && previous.row() == current.row()))
        return;
    const int row = current.row();
    const bx::Property* prototype = m_list.itemData(row);
    QString title = m_list.text(row, 0);
    const QString valueType = QString::fromStdString(prototype->valueTypeName());
    // Name A with value type T gives "A : T"; without a value type the title is just "A".
    if (!valueType.isEmpty())
        title += QStringLiteral(" : ") + valueType;
    m_title->setText(title);
    m_description->setText(QString::fromStdString(prototype->typeName()));
}

void CPropClassList::OnBnClickedOk()
{
    // The ticks are read before accept closes the dialog, and the flag set there tells DoModal not
    // to read them again.
    collectTickedRows();
    accept();
}

void CPropClassList::collectTickedRows()
{
    m_selectedClasses.clear();
    m_selectedNames.clear();
    for (int i = 0; i < m_list.count(); ++i) {
        if (!m_list.isChecked(i))
            continue;
        // Both vectors grow together, so entry i of one belongs to entry i of the other.
        m_selectedClasses.push_back(m_list.itemData(i));
        m_selectedNames.push_back(m_list.text(i, 0).toStdString());
    }
    m_collected = true;
}

void AddPropertyClassesToList(PropertyClassListModel& list, platform::DialogRunner& runner, QWidget* parent)
{
    CPropClassList dialog(parent);
    if (dialog.DoModal(runner) != QDialog::Accepted)
        return;
    // The first column gets the row's own index, since the count is taken before the row is added:
    // a list of 3 rows gains "3", then "4". A class already in the list is not filtered out here.
    for (std::size_t i = 0; i < dialog.m_selectedClasses.size(); ++i)
        list.appendRow(QString::number(list.count()), QString::fromStdString(dialog.m_selectedNames[i]),
                       dialog.m_selectedClasses[i]);
}
