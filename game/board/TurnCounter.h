// TurnCounter: a count of running animations that never goes below zero.
#pragma once

// A decrement at zero is a bookkeeping bug elsewhere; it is logged and the count stays at 0 so
// the turn pipeline does not stall waiting for a negative count to climb back.
class TurnCounter {
public:
    explicit TurnCounter(const char* name) : name_(name) {}

    operator int() const { return value_; }
    int get() const { return value_; }

    // Returns the new value.
    int add() { return ++value_; }
    int sub();

    TurnCounter& operator++() {
        add();
        return *this;
    }
    TurnCounter& operator--() {
        sub();
        return *this;
    }
    void operator++(int) { add(); }
    void operator--(int) { sub(); }

    void reset() { value_ = 0; }

private:
    const char* name_;
    int value_ = 0;
};
