// Page 311 of the new-space wizard: "New Space - Formal Space-Level Properties".
#pragma once

#include "app/wizard/SchemaListsPage.h"

class CNewSpaceWizPropsPage : public SchemaListsPage {
    Q_OBJECT
public:
    enum { IDD = 311 };

    CNewSpaceWizPropsPage();
};
