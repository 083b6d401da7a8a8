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
    : QObject(parent),
      m_probe(std::move(probe)),
      m_steps(new OnboardingRows(OnboardingView::stepRoles(), &OnboardingView::stepRows, {"flow", this}, this)),
      m_features(new OnboardingRows(OnboardingView::featureRoles(), &OnboardingView::featureRows, {"flow", this}, this))
{
}

OnboardingViewModel::~OnboardingViewModel()
{
    stopPolling();
}

void OnboardingViewModel::setAppState(AppState* store)
{
    if (store == m_store)
        return;
    stopPolling();
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        m_executor = m_store->executor();
        m_timers = m_store->timers();
        connect(m_store, &AppState::prefsChanged, this, &OnboardingViewModel::retranslate);
        connect(m_store, &AppState::backgroundChanged, this, &OnboardingViewModel::backgroundChanged);
        if (m_step == Step::permission)
            startPolling();
        else
            check(m_probeSlot.start());  // the state the flow starts from
    }
    Q_EMIT appStateChanged();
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
    return rawValue(m_store ? m_store->background() : AppBackground::spotlight);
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
    goTo(OnboardingView::stepFromRaw(stepIndex() - 1).value_or(Step::welcome), false);
}

void OnboardingViewModel::finish()
{
    stopPolling();
    if (m_store)
        m_store->setOnboardingComplete(true);
}

void OnboardingViewModel::openSettings()
{
    PermissionsService::openFullDiskAccessSettings();
}

void OnboardingViewModel::goTo(Step step, bool forward)
{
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
    stopPolling();
    if (!m_store)
        return;
    m_polling = true;
    check(m_probeSlot.start());
}

void OnboardingViewModel::stopPolling()
{
    m_polling = false;
    m_probeSlot.cancel();
    if (m_nextCheck)
        m_timers->cancel(m_nextCheck);
    m_nextCheck = 0;
}

void OnboardingViewModel::check(TaskSlot::Ticket ticket)
{
    // The probe touches the file system, so it never runs on the main thread.
    QPointer<OnboardingViewModel> self(this);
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
            m_nextCheck = 0;
            check(m_probeSlot.start());
        });
}

void OnboardingViewModel::retranslate()
{
    m_steps->retranslate();
    m_features->retranslate();
    Q_EMIT textsChanged();
}
