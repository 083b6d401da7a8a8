/*
 * Moves the flow between its steps and runs a repeating check of disk access beside it. Step
 * changes go through goTo(), which starts the polling on entering the permission step and stops it
 * on leaving. One round goes from check() through the probe to apply(), which schedules the next
 * round while m_polling holds. Each round has a generation from m_probeSlot, so an answer to a
 * cancelled or replaced round is dropped. Executor and timers come from the store, so no check
 * runs before follow().
 */
#include "Shell/Onboarding/OnboardingViewModel.h"

#include "Async/Async.h"
#include "Models/L10n.h"
#include "Services/PermissionsService.h"
#include "Shell/Onboarding/OnboardingContent.h"

#include <chrono>

using namespace std::chrono_literals;

OnboardingViewModel::OnboardingViewModel(QObject* parent)
    : OnboardingViewModel(&PermissionsService::hasFullDiskAccess, parent)
{
}

OnboardingViewModel::OnboardingViewModel(Probe probe, QObject* parent)
    : StoreModel(parent),
      m_probe(std::move(probe)),
      m_steps(new KeyedListModel(OnboardingView::stepRoles(), {"flow", this}, this)),
      m_features(new KeyedListModel(OnboardingView::featureRoles(), {"flow", this}, this))
{
    retranslate();
}

OnboardingViewModel::~OnboardingViewModel()
{
    stopPolling();
}

void OnboardingViewModel::follow(AppState& store)
{
    // Must come before m_timers is replaced, because a pending m_nextCheck is a handle of the old
    // timers.
    stopPolling();
    m_executor = store.executor();
    m_timers = store.timers();
    connect(&store, &AppState::prefsChanged, this, &OnboardingViewModel::retranslate);
    connect(&store, &AppState::backgroundChanged, this, &OnboardingViewModel::backgroundChanged);
    // The permission step may have been reached without a store, when startPolling() gave up
    // early; the polling then begins here.
    if (m_step == Step::permission)
        startPolling();
    else
        check(m_probeSlot.start());  // the state the flow starts from
    Q_EMIT backgroundChanged();
}

QString OnboardingViewModel::primaryLabel() const
{
    return OnboardingView::primaryLabel(m_step, m_hasFDA);
}

QString OnboardingViewModel::primarySymbol() const
{
    return OnboardingView::primarySymbol(m_step);
}

QString OnboardingViewModel::pillText() const
{
    return OnboardingView::pillText(m_hasFDA);
}

QString OnboardingViewModel::language() const
{
    return L10n::language();
}

QString OnboardingViewModel::background() const
{
    return rawValue(store() ? store()->background() : AppBackground::spotlight);
}

void OnboardingViewModel::advance()
{
    switch (m_step) {
    case Step::welcome:
        goTo(Step::features, true);
        break;
    case Step::features:
        goTo(Step::permission, true);
        break;
    case Step::permission:
        goTo(Step::done, true);  // with or without access
        break;
    case Step::done:
        finish();
        break;
    }
}

void OnboardingViewModel::back()
{
    if (!showsBack())
        return;
    // Going back from done (3) gives permission (2), and goTo() starts the polling again.
    goTo(OnboardingView::stepFromRaw(stepIndex() - 1).value_or(Step::welcome), false);
}

void OnboardingViewModel::finish()
{
    // m_step stays as it is, so a Skip on the permission step would otherwise leave the polling
    // running.
    stopPolling();
    if (store())
        store()->setOnboardingComplete(true);
}

void OnboardingViewModel::openSettings()
{
    PermissionsService::openFullDiskAccessSettings();
}

void OnboardingViewModel::goTo(Step step, bool forward)
{
    // The direction is set before the step, so a handler of stepChanged already reads the
    // direction of this move.
    if (forward != m_forward) {
        m_forward = forward;
        Q_EMIT forwardChanged();
    }
    if (step == m_step)
        return;
    m_step = step;
    Q_EMIT stepChanged();
    Q_EMIT textsChanged();
    // The check runs exactly while the permission step shows.
    if (m_step == Step::permission)
        startPolling();
    else if (m_polling)
        stopPolling();
}

void OnboardingViewModel::startPolling()
{
    // Cancels any round in flight or waiting, so two chains of checks never run side by side.
    stopPolling();
    if (!store())
        return;
    m_polling = true;
    check(m_probeSlot.start());
}

void OnboardingViewModel::stopPolling()
{
    m_polling = false;
    m_probeSlot.cancel();
    // m_timers is null until follow() has run, but a nonzero handle can only come from it, so this
    // also works in the destructor of a flow that had no store.
    if (m_nextCheck)
        m_timers->cancel(m_nextCheck);
    m_nextCheck = 0;
}

void OnboardingViewModel::check(TaskSlot::Ticket ticket)
{
    // The probe touches the file system, so it never runs on the main thread.
    QPointer<OnboardingViewModel> self(this);
    // The task gets its own copy of the probe and the continuation a guarded pointer, since the
    // flow may be destroyed before the answer comes.
    runAsync(m_executor, ticket.stop, [probe = m_probe](std::stop_token) { return probe(); })
        .then([self, generation = ticket.generation](bool granted) {
            if (self)
                self->apply(generation, granted);
        });
}

void OnboardingViewModel::apply(quint64 generation, bool granted)
{
    if (!m_probeSlot.finish(generation))
        return;  // asked before the check stopped or started again
    if (granted != m_hasFDA) {
        m_hasFDA = granted;
        Q_EMIT hasFDAChanged();
        Q_EMIT textsChanged();
    }
    // Granting access does not end the check: a later revocation shows as well.
    if (m_polling)
        m_nextCheck = m_timers->schedule(1s, [this] {
            // The timer has fired, so its handle is forgotten before a new round starts;
            // stopPolling() then cancels only a timer that is still waiting.
            m_nextCheck = 0;
            check(m_probeSlot.start());
        });
}

void OnboardingViewModel::retranslate()
{
    m_steps->setRows(OnboardingView::stepRows());
    m_features->setRows(OnboardingView::featureRows());
    Q_EMIT textsChanged();
}
