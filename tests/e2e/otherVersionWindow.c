/* A window library as another version of the program would leave it: its version
 * differs, and its window, should a program call it all the same, "succeeds" at once. */
const char tq7WindowLibraryVersion[] = "0.0.0.0";

int tq7ShowWindow(const void* start)
{
    (void)start;
    return 0;
}
