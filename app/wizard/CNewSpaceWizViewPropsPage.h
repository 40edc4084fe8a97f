// Page 313 of the new-space wizard: "New Space - Formal View-Level Properties".
#pragma once

#include "app/wizard/SchemaListsPage.h"

class CNewSpaceWizViewPropsPage : public SchemaListsPage {
    Q_OBJECT
public:
    enum { IDD = 313 };

    CNewSpaceWizViewPropsPage();
};
