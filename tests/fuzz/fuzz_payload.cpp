// SPDX-License-Identifier: GPL-3.0-or-later
// The game's payload parser over any bytes a room message may carry: it
// accepts with a payload or refuses with a reason; an accepted payload is at
// most 4 KiB, writes back and reads back the same, and the referee, the
// guest's order and the deal's promises take it without harm.

#include "FuzzSupport.h"
#include "remote/Commitment.h"
#include "remote/Payload.h"
#include "remote/Referee.h"

using namespace quendo;
using fuzz::failed;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        fuzz::quietQt();
        return true;
    }();
    Q_UNUSED(quiet);
    const QByteArray bytes = fuzz::bytesOf(data, size);

    QString why;
    const auto payload = remote::parsePayload(bytes, &why);
    if (!payload) {
        if (why.isEmpty())
            failed("refused without a reason");
        return 0;
    }
    if (bytes.size() > remote::kMaxPayloadBytes)
        failed("accepted more than the limit");
    const QByteArray written = remote::serializePayload(*payload);
    if (written.isEmpty())
        failed("an accepted payload cannot be written", QString::fromUtf8(bytes));
    const auto back = remote::parsePayload(written, &why);
    if (!back || !(*back == *payload))
        failed("a written payload reads back otherwise", why + QLatin1Char(' ') + QString::fromUtf8(written));

    // What the homes do with it next must hold for any accepted payload.
    const QString sender = QStringLiteral("ben@example.org");
    remote::Referee referee(payload->game, {QString(), sender});
    const remote::Referee::Situation now{1, payload->after, [](int place) { return place % 2 == 0; }};
    referee.judge(sender, *payload, now, 0);
    remote::HostOrder order(sender);
    order.take(sender, *payload);
    if (payload->action == remote::Action::Deal) {
        remote::DealLedger ledger(payload->commitments);
        ledger.swap(0, payload->rules.pieces - 1);
        for (const remote::Opening& o : payload->openings)
            ledger.keeps(o);
        ledger.keeps(payload->opening);
    }
    return 0;
}
