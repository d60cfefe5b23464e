// Stores a static int's address as the session and returns 0.
extern "C" int rvxOpenSessionNoCreate(void** outSession)
{
    static int session;
    *outSession = &session;
    return 0;
}
