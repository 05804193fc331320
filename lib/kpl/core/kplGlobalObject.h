#pragma once
// A program-wide object that is always there: made with the program, alive until it ends, never
// null. Renew puts a fresh default object in its place (the program's start and exit); a
// replacement puts another one in its place for the length of a scope and brings the previous
// one back at its end (tests).

#include <memory>
#include <utility>

namespace kpl {

template <class T> class TGlobalObject
{
public:
    TGlobalObject() : FObject(std::make_unique<T>()) {}
    TGlobalObject(const TGlobalObject&) = delete;
    TGlobalObject& operator=(const TGlobalObject&) = delete;

    T* operator->() const { return FObject.get(); }
    T& operator*() const { return *FObject; }

    // A fresh default object takes the place of the current one, which is freed afterwards
    // (while it goes, the global already names the fresh one).
    T& Renew()
    {
        Put(std::make_unique<T>());
        return *FObject;
    }

    // A fresh default object in the global's place while it lives.
    class TReplacement
    {
    public:
        explicit TReplacement(TGlobalObject& global)
            : FGlobal(global), FSaved(global.Swap(std::make_unique<T>()))
        {
        }
        ~TReplacement() { FGlobal.Put(std::move(FSaved)); }
        TReplacement(const TReplacement&) = delete;
        TReplacement& operator=(const TReplacement&) = delete;

    private:
        TGlobalObject& FGlobal;
        std::unique_ptr<T> FSaved;
    };

private:
    std::unique_ptr<T> Swap(std::unique_ptr<T> object)
    {
        FObject.swap(object);
        return object;
    }
    void Put(std::unique_ptr<T> object) { Swap(std::move(object)).reset(); }

    std::unique_ptr<T> FObject;
};

} // namespace kpl
