/*
 * Empties the texts of all three levels together, so their row counts stay equal.
 */
#include "app/wizard/NewSpaceAnswers.h"

void NewSpaceAnswers::RowTexts::clear()
{
    space.clear();
    graph.clear();
    view.clear();
}
