// The field between two balls: once per finished ball a local match resets the field and arms the next ball
// (or shows the innings result), a live or challenge match asks the server for the next ball ("RFNB") unless
// the ball ended the innings; a server-started ball and a time-out reset the field the same way. The link
// reaches these through MatchHooks (SocketEventManager keeps its own names for them as forwards).
// Contract: main thread; every step does nothing for an object the scene does not have.
#pragma once

class BetweenBalls {
public:
    // Once per finished ball.
    static void ReadyForNewBall();
    // A server-started ball ("timer"): the shot direction and the striker back, then the field.
    static void ResetAllNewBall();
    // The field reset of a server-driven ball; after a time-out ("TUT") alone.
    static void ResetAllTimeOut();
};
