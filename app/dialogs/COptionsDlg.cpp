/*
 * Lets the user edit the layout and fading settings in a property grid and saves them on OK. The
 * values travel from the application into m_values, from there into the grid rows, and on OK back
 * through readRows and ToApp before SaveSettings is called. Initialization fills m_rows and
 * readRows reads it by fixed index, so the order of rows in initDialog is a contract between the
 * two. Cancel leaves the application's settings as they were.
 */
#include "app/dialogs/COptionsDlg.h"

#include "app/properties/CMFCPropertyGridProperty_FormattedReal.h"
#include "app/shell/CBxEditApp.h"
#include "platform/framework/DialogUnits.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/PropertyGrid.h"

#include <QPushButton>

#include <exception>
#include <memory>
#include <stdexcept>

using platform::PropertyGridRow;
using platform::oleaut::Variant;

namespace {

const QString& digits()
{
    static const QString characters = QStringLiteral("0123456789");
    return characters;
}

// The given application comes first, then the running one. With neither, the constructor that
// calls this throws, so a dialog never exists without an application.
CBxEditApp& appOrCurrent(CBxEditApp* app)
{
    if (app)
        return *app;
    if (CBxEditApp* current = CBxEditApp::current())
        return *current;
    throw std::logic_error("Options dialog: no application");
}

// Only the digits 0 to 9 can be typed, so a minus sign is not accepted in these rows.
std::unique_ptr<PropertyGridRow> integerRow(const char* name, Variant value, const char* description)
{
    auto row = std::make_unique<PropertyGridRow>(QString::fromLatin1(name), value, QString::fromLatin1(description));
    row->setValidCharacters(digits());
    return row;
}

}  // namespace

OptionsValues OptionsValues::FromApp(const CBxEditApp& app)
{
    // The values are matched by position, so their order must follow the declaration order of the
    // fields in OptionsValues; two swapped integers would still compile.
    return {app.m_nLayerSeparation,      app.m_nSiblingSeparation, app.m_nSubtreeSeparation,
            app.m_nRadialSeparation,     app.m_dRadialDamping,     app.m_nForceDirectedSeparation,
            app.m_nForceDirectedMaxIter, app.m_bFadingEnabled,     app.m_nDepthOfField,
            app.m_nFadingMaximum};
}

void OptionsValues::ToApp(CBxEditApp& app) const
{
    app.m_nLayerSeparation = layerSeparation;
    app.m_nSiblingSeparation = siblingSeparation;
    app.m_nSubtreeSeparation = subtreeSeparation;
    app.m_nRadialSeparation = radialSeparation;
    app.m_dRadialDamping = radialDamping;
    app.m_nForceDirectedSeparation = forceDirectedSeparation;
    app.m_nForceDirectedMaxIter = forceDirectedMaxIter;
    app.m_bFadingEnabled = fadingEnabled;
    app.m_nDepthOfField = depthOfField;
    app.m_nFadingMaximum = fadingMaximum;
}

// The settings are copied when the dialog is built. A setting changed elsewhere while it is open
// does not reach the grid, and OK writes all ten values back over it.
COptionsDlg::COptionsDlg(CBxEditApp* app, platform::MessageBox* messages, QWidget* parent)
    : InitOnShowDialog(parent),
      m_values(OptionsValues::FromApp(appOrCurrent(app))),
      m_app(appOrCurrent(app)),
      m_messages(messages)
{
    const platform::DialogUnits& units = platform::DialogUnits::standard();
    units.setUpFrame(*this, 325, QStringLiteral("Options"), 250, 193);

    m_wndPropList = new platform::PropertyGrid(this);
    m_wndPropList->setObjectName(QStringLiteral("id1048"));
    units.place(*m_wndPropList, 7, 7, 236, 159);
    auto* reset = new QPushButton(QStringLiteral("Reset"), this);
    reset->setObjectName(QStringLiteral("id1063"));
    units.place(*reset, 7, 172, 50, 14);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setDefault(true);
    units.place(*ok, 137, 172, 50, 14);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("id2"));
    units.place(*cancel, 193, 172, 50, 14);
    connect(reset, &QPushButton::clicked, this, [this] { OnBnClickedReset(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnBnClickedOk(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void COptionsDlg::initDialog()
{
    const OptionsValues& v = m_values;
    std::size_t next = 0;
    // Gives each value row the next index in m_rows; group rows get none. Damping is the fifth
    // value added and so has index 4, although it stands second in its group. Ownership of the row
    // goes to the group, and m_rows keeps what addSubRow returns.
    auto add = [&](PropertyGridRow& group, std::unique_ptr<PropertyGridRow> row) {
        m_rows[next++] = group.addSubRow(std::move(row));
    };

    auto tree = PropertyGridRow::group(QStringLiteral("Hierarchical Tree Layout"));
    add(*tree, integerRow("Layer Separation", Variant::fromI4(v.layerSeparation), "Layer Separation"));
    add(*tree, integerRow("Sibling Separation", Variant::fromI4(v.siblingSeparation), "Sibling Separation"));
    add(*tree, integerRow("Subtree Separation", Variant::fromI4(v.subtreeSeparation), "Subtree Separation"));
    // Moving the group hands over the pointer and not the row object, so the entries already in
    // m_rows stay valid.
    m_wndPropList->addRow(std::move(tree));

    auto radial = PropertyGridRow::group(QStringLiteral("Radial Layout"));
    add(*radial, integerRow("Separation", Variant::fromI4(v.radialSeparation), "Separation"));
    auto damping = std::make_unique<CMFCPropertyGridProperty_FormattedReal>(QStringLiteral("Damping"), v.radialDamping,
                                                                            QStringLiteral("Damping"));
    // Both the point and the comma can be typed as a decimal sign, but no minus sign and no
    // exponent.
    damping->setValidCharacters(QStringLiteral(".,0123456789"));
    add(*radial, std::move(damping));
    m_wndPropList->addRow(std::move(radial));

    auto force = PropertyGridRow::group(QStringLiteral("Force-Directed Layout"));
    add(*force, integerRow("Separation", Variant::fromI4(v.forceDirectedSeparation), "Separation"));
    add(*force, integerRow("Max Iterations", Variant::fromI4(v.forceDirectedMaxIter), "Max Iterations"));
    m_wndPropList->addRow(std::move(force));

    auto fading = PropertyGridRow::group(QStringLiteral("Automatic Fading"));
    add(*fading, std::make_unique<PropertyGridRow>(QStringLiteral("Enabled"), Variant::fromBool(v.fadingEnabled),
                                                   QStringLiteral("True or False")));
    add(*fading, integerRow("Depth Of Field", Variant::fromInt(v.depthOfField), "Depth Of Field"));
    add(*fading, integerRow("Maximum [0:100]", Variant::fromInt(v.fadingMaximum), "Maximum"));
    m_wndPropList->addRow(std::move(fading));
}

// The indexes repeat the order of the add calls in initDialog: 0 to 2 tree, 3 and 4 radial, 5 and
// 6 force-directed, 7 to 9 fading. A row inserted in the middle shifts all later ones, so both
// methods must change together. The rows must exist before this is called.
OptionsValues COptionsDlg::readRows() const
{
    auto integer = [this](int i) { return m_rows[static_cast<std::size_t>(i)]->value().i4(); };
    OptionsValues values;
    values.layerSeparation = integer(0);
    values.siblingSeparation = integer(1);
    values.subtreeSeparation = integer(2);
    values.radialSeparation = integer(3);
    values.radialDamping = m_rows[4]->value().r8();
    values.forceDirectedSeparation = integer(5);
    values.forceDirectedMaxIter = integer(6);
    // An automation true is -1 and not 1, hence the comparison with zero.
    values.fadingEnabled = m_rows[7]->value().boolValue() != 0;
    values.depthOfField = integer(8);
    values.fadingMaximum = integer(9);
    return values;
}

void COptionsDlg::OnBnClickedOk()
{
    // Without the rows from initDialog, readRows would have nothing to read, so initialization is
    // ensured even when OK comes before the dialog is shown.
    OnInitDialog();
    // Has to come before readRows, or a value still in the open editor would be missed.
    m_wndPropList->commitPendingEdit();
    m_values = readRows();
    m_values.ToApp(m_app);
    // The application already has the new values here. If saving fails, the message is shown, the
    // values stay in force for the running program and the dialog closes as accepted.
    try {
        m_app.SaveSettings();
    } catch (const std::exception& error) {
        platform::MessageBox& messages = m_messages ? *m_messages : m_app.messageBox();
        messages.showError(this, QString::fromUtf8(error.what()));
    }
    accept();
}

// Acts on the grid alone: m_values and the application keep their values until OK.
void COptionsDlg::OnBnClickedReset()
{
    OnInitDialog();
    // Closes the open edit first, so that it cannot be committed later over a reset value.
    m_wndPropList->commitPendingEdit();
    m_wndPropList->resetOriginalValues();
}
