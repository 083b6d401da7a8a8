#pragma once

#include "Async/Executor.h"
#include "Async/TaskSlot.h"
#include "Async/Timers.h"
#include "Kit/KeyedListModel.h"
#include "Shell/Onboarding/OnboardingStep.h"
#include "Shell/StoreModel.h"

#include <QString>
#include <functional>
#include <memory>
#include <qqmlintegration.h>

// The first-run flow: which step shows, where Back, the primary button and Skip lead, and the
// live check of Full Disk Access while the permission step is up. Its only lasting effect is the
// store's `onboardingComplete`; everything else is state of one flow, so a new flow starts at the
// welcome step.
class OnboardingViewModel : public StoreModel {
    Q_OBJECT
    QML_ELEMENT
    // The raw value of the step shown.
    Q_PROPERTY(int step READ stepIndex NOTIFY stepChanged)
    // The direction of the last move, for the page transition.
    Q_PROPERTY(bool forward READ forward NOTIFY forwardChanged)
    Q_PROPERTY(bool hasFDA READ hasFDA NOTIFY hasFDAChanged)
    Q_PROPERTY(bool showsBack READ showsBack NOTIFY stepChanged)
    Q_PROPERTY(bool showsSkip READ showsSkip NOTIFY stepChanged)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY textsChanged)
    Q_PROPERTY(QString primarySymbol READ primarySymbol NOTIFY stepChanged)
    Q_PROPERTY(QString pillText READ pillText NOTIFY textsChanged)
    // The store's background pattern, for the canvas behind the flow.
    Q_PROPERTY(QString background READ background NOTIFY backgroundChanged)
    // The UI language, for the view's own texts to follow.
    Q_PROPERTY(QString language READ language NOTIFY textsChanged)
    // The steps in order (their content, and the step dots) and the tools of the features step.
    Q_PROPERTY(KeyedListModel* steps READ steps CONSTANT)
    Q_PROPERTY(KeyedListModel* features READ features CONSTANT)

public:
    using Step = OnboardingView::Step;
    // Whether the program may read the user's files; blocking, run off the main thread.
    using Probe = std::function<bool()>;

    explicit OnboardingViewModel(QObject* parent = nullptr);
    explicit OnboardingViewModel(Probe probe, QObject* parent = nullptr);
    ~OnboardingViewModel() override;

    Step step() const { return m_step; }
    int stepIndex() const { return int(m_step); }
    bool forward() const { return m_forward; }
    bool hasFDA() const { return m_hasFDA; }
    bool showsBack() const { return m_step != Step::welcome; }
    bool showsSkip() const { return m_step != Step::done; }
    QString primaryLabel() const;
    QString primarySymbol() const;
    QString pillText() const;
    QString language() const;
    QString background() const;
    KeyedListModel* steps() const { return m_steps; }
    KeyedListModel* features() const { return m_features; }
    // True while the check of access runs.
    bool polling() const { return m_polling; }

    // The primary button: the next step, or finishing on the last.
    Q_INVOKABLE void advance();
    // The Back button: the previous step.
    Q_INVOKABLE void back();
    // Skip, and the primary button on the last step: the store remembers the flow as done.
    Q_INVOKABLE void finish();
    // Leaves the flow as it is; the running check notices a grant.
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void stepChanged();
    void forwardChanged();
    void hasFDAChanged();
    void textsChanged();
    void backgroundChanged();

protected:
    // The first check of access is made as soon as the flow has its store.
    void follow(AppState& store) override;

private:
    void goTo(Step step, bool forward);
    void startPolling();
    void stopPolling();
    // One probe off the main thread; a current answer is applied and, while polling, the next
    // probe follows a second later.
    void check(TaskSlot::Ticket ticket);
    void apply(quint64 generation, bool granted);
    void retranslate();

    Probe m_probe;
    // The store's, kept so a flow that outlives it can still cancel its pending check.
    std::shared_ptr<Executor> m_executor;
    std::shared_ptr<Timers> m_timers;
    KeyedListModel* m_steps;
    KeyedListModel* m_features;
    Step m_step = Step::welcome;
    bool m_forward = true;
    bool m_hasFDA = false;
    bool m_polling = false;
    TaskSlot m_probeSlot;  // the probe in flight; a newer one, or stopping, makes its answer stale
    Timers::Handle m_nextCheck = 0;  // 0: none
};
