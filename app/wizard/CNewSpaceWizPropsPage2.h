// Page 316 of the new-space wizard: "New Space - Formal Graph-Level Properties".
#pragma once

#include "app/wizard/SchemaListsPage.h"

class CNewSpaceWizPropsPage2 : public SchemaListsPage {
    Q_OBJECT
public:
    enum { IDD = 316 };

    CNewSpaceWizPropsPage2();
};
