// The observer pair through which a graph tells its views that it changed.
#pragma once

#include <list>

namespace bx {

class Observer {
public:
    virtual ~Observer() = default;
    virtual void update() = 0;
};

class Subject {
public:
    virtual ~Subject() = default;

    // Appends the observer unless it is already attached. Observers are not owned.
    void attach(Observer* observer);
    // Removes the observer if attached; an observer must be detached before it is destroyed.
    void detach(Observer* observer);
    const std::list<Observer*>& observers() const { return observers_; }

    virtual void notify() = 0;

protected:
    // Calls update() of every attached observer in the order of attachment; observers may
    // attach or detach during the walk.
    void updateObservers();

private:
    std::list<Observer*> observers_;
};

}  // namespace bx
