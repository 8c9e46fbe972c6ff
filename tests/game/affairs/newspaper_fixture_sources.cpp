// The toolkit's test fixtures, built into this test program as well.
#include "../flow/fixture_files.cpp"
#include "../flow/ui_fixture.cpp"
