#pragma once
// One handler several parts take in turn. Whoever sets it last holds it; only the holder can
// release it, so a part that lets go in its destructor can never be called after it is gone.
// A pause keeps the handler and its holder but calls nothing for the length of a scope.
// A copied slot starts empty and assigning an owner object leaves its slot alone: a handler
// belongs to the object it was set on.

#include <functional>
#include <utility>

namespace kpl {

template <class Signature> class THeldSlot;

template <class... Args> class THeldSlot<void(Args...)>
{
public:
    using THandler = std::function<void(Args...)>;

    THeldSlot() = default;
    THeldSlot(const THeldSlot&) {}
    THeldSlot& operator=(const THeldSlot&) { return *this; }

    // Takes the slot for `holder`, also with an empty handler (the slot is then held, silent).
    void Set(THandler handler, const void* holder)
    {
        FHandler = std::move(handler);
        FHolder = holder;
    }
    // Empties the slot when `holder` holds it; otherwise nothing happens.
    void Release(const void* holder)
    {
        if (holder != FHolder)
            return;
        FHandler = nullptr;
        FHolder = nullptr;
    }
    const void* Holder() const { return FHolder; }
    bool IsSet() const { return static_cast<bool>(FHandler) && FPauses == 0; }
    // Calls the handler only while one is set and no pause is running.
    void operator()(Args... args) const
    {
        if (IsSet())
            FHandler(std::forward<Args>(args)...);
    }

    class TPause
    {
    public:
        explicit TPause(THeldSlot& slot) : FSlot(slot) { ++FSlot.FPauses; }
        ~TPause() { --FSlot.FPauses; }
        TPause(const TPause&) = delete;
        TPause& operator=(const TPause&) = delete;

    private:
        THeldSlot& FSlot;
    };

private:
    THandler FHandler;
    const void* FHolder = nullptr;
    int FPauses = 0;
};

} // namespace kpl
