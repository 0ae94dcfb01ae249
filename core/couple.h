// cCouple<A, B>: a pair of values, the first then the second.
#pragma once

template <class A, class B>
struct cCouple {
    A mFirst;
    B mSecond;

    cCouple() : mFirst(), mSecond() {}
    cCouple(const A& first, const B& second) : mFirst(first), mSecond(second) {}
};
