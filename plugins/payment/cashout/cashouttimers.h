#pragma once

// The cash-out's timer intervals in milliseconds, in one place so that a
// test can run the one-second ticks and the minute waits faster.
struct CashoutTimers
{
    static int tickMs;            // a wait screen's tick
    static int otpAttemptMs;      // until a one-time password may be sent again
    static int dispenseDelayMs;   // from the dispense screen to the pay-out
    static int abortWaitMs;       // an aborted pay-out's end awaited
};
