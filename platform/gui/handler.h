// Binding of a handler to a Qt signal: the one way a handler is connected,
// so that every handler runs inside RunGuarded and no exception reaches the
// event loop. Beside this header, "connect(" stands only where Qt's own slots
// are bound (a dialog's accept and reject) and in two pieces of plumbing that
// run no handler of their own: the platform's timer, whose Tick guards
// OnTimer, and the hint filter's forgetting of the application.
#pragma once

#include "platform/gui/services.h"

#include <QObject>
#include <utility>

namespace sps {

namespace detail {

// The parameter list of a handler (a lambda or function object that is not
// generic), so that Qt can match it to the signal's arguments.
template <class F>
struct HandlerOf : HandlerOf<decltype(&F::operator())> {};
template <class C, class R, class... Args>
struct HandlerOf<R (C::*)(Args...) const> {
    template <class H>
    static auto Guarded(H handler)
    {
        return [handler = std::move(handler)](Args... args) { RunGuarded([&] { handler(args...); }); };
    }
};
template <class C, class R, class... Args>
struct HandlerOf<R (C::*)(Args...)> : HandlerOf<R (C::*)(Args...) const> {};

} // namespace detail

// Connects `signal` of `sender` to `handler`, run inside RunGuarded while
// `context` lives. The handler takes none, some or all of the signal's
// arguments, as Qt allows.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection OnSignal(const Sender* sender, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, detail::HandlerOf<Handler>::Guarded(std::move(handler)));
}

} // namespace sps
