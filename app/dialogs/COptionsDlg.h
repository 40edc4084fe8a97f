// Dialog 325 "Options": the ten layout and fading settings in a grid. OK stores them in the
// application and saves the settings; Reset shows the values of the opening again; Cancel changes
// nothing.
#pragma once

#include "platform/framework/InitOnShowDialog.h"

#include <array>

class CBxEditApp;

namespace platform {
class MessageBox;
class PropertyGrid;
class PropertyGridRow;
}  // namespace platform

// The ten settings the dialog edits, in the order of its rows.
struct OptionsValues {
    int layerSeparation = 0;
    int siblingSeparation = 0;
    int subtreeSeparation = 0;
    int radialSeparation = 0;
    double radialDamping = 0.0;
    int forceDirectedSeparation = 0;
    int forceDirectedMaxIter = 0;
    bool fadingEnabled = false;
    int depthOfField = 0;
    int fadingMaximum = 0;

    static OptionsValues FromApp(const CBxEditApp& app);
    void ToApp(CBxEditApp& app) const;
    bool operator==(const OptionsValues&) const = default;
};

class COptionsDlg final : public platform::InitOnShowDialog {
public:
    static constexpr int kRowCount = 10;

    // Copies the settings of `app` (null: the running application); refusals and errors go to
    // `messages` (null: the application's boxes).
    explicit COptionsDlg(CBxEditApp* app = nullptr, platform::MessageBox* messages = nullptr,
                         QWidget* parent = nullptr);

    // Rows into the copies and the application, then SaveSettings; a failed write is shown in an
    // "Error" box and the new values stay in the application. Closes with OK.
    void OnBnClickedOk();
    // Every row back to the value it had when the dialog opened.
    void OnBnClickedReset();

    platform::PropertyGrid* m_wndPropList = nullptr;
    // The rows in the order of OptionsValues; the grid owns them.
    std::array<platform::PropertyGridRow*, kRowCount> m_rows{};
    OptionsValues m_values;

protected:
    // Builds the grid from the copies, once; runs when the dialog is first shown and before OK.
    void initDialog() override;

private:
    OptionsValues readRows() const;

    CBxEditApp& m_app;
    platform::MessageBox* m_messages;
};
