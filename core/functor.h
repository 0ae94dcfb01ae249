// Callback values: a plain function, or an object and one of its member functions
// (a virtual member reaches the most derived override). Functors are copied whole;
// a default one is empty, and calling an empty one does nothing (the r forms then
// return a value-initialised result).
//
//   cFunctor0 tick(&Tick);                       // plain function
//   cFunctor1<double> f(this, &cPanel::SetValue); // object and member
//   f(0.5);
//
// Two functors are equal when the first holds no object and both hold the same plain
// function, or when both hold the same object and the same member function.
#pragma once

#include <cstring>
#include <utility>

class cFunctorBase {
public:
    void* Object() const { return mObject; }
    const unsigned char* Function() const { return mFunction; }

    bool operator==(const cFunctorBase& other) const
    {
        if (!mObject)
            return std::memcmp(mFunction, other.mFunction, sizeof(void (*)())) == 0;
        return mObject == other.mObject &&
               std::memcmp(mFunction, other.mFunction, sizeof mFunction) == 0;
    }

protected:
    cFunctorBase() : mFunction(), mObject(nullptr) {}

    template <class F>
    cFunctorBase(const void* object, const F& function) : mFunction(), mObject(const_cast<void*>(object))
    {
        static_assert(sizeof(F) <= sizeof mFunction, "callee does not fit the functor");
        std::memcpy(mFunction, &function, sizeof(F));
    }

private:
    struct cAny;
    alignas(void*) unsigned char mFunction[sizeof(void (cAny::*)())];
    void* mObject;
};

// Thunk of a plain function.
template <class R, class... A>
struct cFunctionTranslator {
    static R Thunk(const cFunctorBase& f, A... a)
    {
        R (*function)(A...);
        std::memcpy(&function, f.Function(), sizeof function);
        return function(std::forward<A>(a)...);
    }
};

// Thunk of a member function M of class C.
template <class R, class C, class M, class... A>
struct cMemberTranslator {
    static R Thunk(const cFunctorBase& f, A... a)
    {
        M member;
        std::memcpy(&member, f.Function(), sizeof member);
        return (static_cast<C*>(f.Object())->*member)(std::forward<A>(a)...);
    }
};

template <class R>
using cFunctionTranslator0 = cFunctionTranslator<R>;
template <class C, class M>
using cMemberTranslator0 = cMemberTranslator<void, C, M>;
template <class R, class C, class M>
using cMemberTranslator0r = cMemberTranslator<R, C, M>;
template <class C, class M, class A>
using cMemberTranslator1 = cMemberTranslator<void, C, M, A>;
template <class R, class C, class M, class A>
using cMemberTranslator1r = cMemberTranslator<R, C, M, A>;
template <class C, class M, class A, class B>
using cMemberTranslator2 = cMemberTranslator<void, C, M, A, B>;
template <class C, class M, class A, class B, class D>
using cMemberTranslator3 = cMemberTranslator<void, C, M, A, B, D>;

// A callback returning R and taking A...
template <class R, class... A>
class cFunctorT : public cFunctorBase {
public:
    typedef R (*tThunk)(const cFunctorBase&, A...);

    cFunctorT() : mThunk(nullptr) {}
    cFunctorT(R (*function)(A...))
        : cFunctorBase(nullptr, function), mThunk(function ? &cFunctionTranslator<R, A...>::Thunk : nullptr)
    {
    }
    template <class C, class M>
    cFunctorT(C* object, M member)
        : cFunctorBase(object, member), mThunk(&cMemberTranslator<R, C, M, A...>::Thunk)
    {
    }

    bool IsSet() const { return mThunk != nullptr; }
    explicit operator bool() const { return mThunk != nullptr; }

    R operator()(A... a) const
    {
        if (!mThunk)
            return R();
        return mThunk(*this, std::forward<A>(a)...);
    }

private:
    tThunk mThunk;
};

class cFunctor0 : public cFunctorT<void> {
public:
    using cFunctorT::cFunctorT;
};

template <class R>
class cFunctor0r : public cFunctorT<R> {
public:
    using cFunctorT<R>::cFunctorT;
};

template <class A>
class cFunctor1 : public cFunctorT<void, A> {
public:
    using cFunctorT<void, A>::cFunctorT;
};

template <class R, class A>
class cFunctor1r : public cFunctorT<R, A> {
public:
    using cFunctorT<R, A>::cFunctorT;
};

template <class A, class B>
class cFunctor2 : public cFunctorT<void, A, B> {
public:
    using cFunctorT<void, A, B>::cFunctorT;
};

template <class A, class B, class C>
class cFunctor3 : public cFunctorT<void, A, B, C> {
public:
    using cFunctorT<void, A, B, C>::cFunctorT;
};
