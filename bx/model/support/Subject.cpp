/*
 * Keeps unowned observers without duplicates and notifies them from a copy of the list. Each is
 * looked up in the live list first, so one detached during the walk is skipped and a newly
 * attached one waits.
 */
#include "bx/model/support/Subject.h"

#include <algorithm>
#include <vector>

namespace bx {

void Subject::attach(Observer* observer)
{
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void Subject::detach(Observer* observer)
{
    observers_.remove(observer);
}

void Subject::updateObservers()
{
    const std::vector<Observer*> snapshot(observers_.begin(), observers_.end());
    for (Observer* observer : snapshot)
        if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
            observer->update();
}

}  // namespace bx
