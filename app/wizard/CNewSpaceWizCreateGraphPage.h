// Page 317 of the new-space wizard, "New Space - Actual Graph Properties": the graph's own values at
// graph level and, since a graph is a vertex of a super graph, at vertex level.
#pragma once

#include "app/wizard/CNewSpaceWizPage.h"

#include "platform/oleaut/Variant.h"

#include <vector>

namespace bx {
class Property;
}
namespace platform {
class PropertyGrid;
}

class CNewSpaceWizCreateGraphPage : public CNewSpaceWizPage {
    Q_OBJECT
public:
    enum { IDD = 317 };

    CNewSpaceWizCreateGraphPage();

    bool OnKillActive() override;

    platform::PropertyGrid& grid() const { return *m_grid; }

protected:
    void OnInitDialog() override;
    void OnSetActive() override;

private:
    // Adds a group of one row per schema entry; the values are lengthened to the schema and given
    // the types of its classes (a value that has its class's type is kept).
    void addGroup(const QString& name, const std::vector<bx::Property*>& schema,
                  std::vector<platform::oleaut::Variant>& values, const QString& description);

    platform::PropertyGrid* m_grid = nullptr;
};
