# The floor of every library (docs/architecture.md, "The floors"), which LumivaneFloorCheck holds them to:
# 0 platform, 1 libraries, 2 program cores, 3 toolkit, 4 shared windows, 5 step pages, 6 shell, 7 program,
# 8 the tests' and tools' own libraries.
set(LUMIVANE_LIBRARY_FLOORS
    PlatformCore=0 PlatformCxImage=0 PlatformMervail=0 PlatformDraw=0 PlatformMedia=0 PlatformSonvera=0
    PlatformMovie=0 PlatformBurn=0 PlatformCdAudio=0 PlatformCapture=0
    Fadrix=1 Plenova=1 Mostrum=1 OrbelleXml=1 Korrin=1 Orbelle=1 BdMux=1
    AlbaviaShellCore=2 AlbaviaVcdImage=2 AlbaviaProduction=2 AlbaviaPreviewCore=2 AlbaviaOrganizerCore=2
    AlbaviaUi=3
    AlbaviaShellDialogs=4 AlbaviaJobDialogs=4 AlbaviaAudioTools=4 AlbaviaPreview=4 AlbaviaEditing=4 AlbaviaTimeline=4
    AlbaviaOrganizer=5 AlbaviaMenuView=5 AlbaviaBurnView=5
    AlbaviaShell=6
    AlbaviaProgram=7
    LumivaneTestSupport=8 AlbaviaTestSupport=8 LvdevArgs=8)

# The floors whose libraries never link one another: a step page needs no other page, what it needs of
# another step comes in through the program.
set(LUMIVANE_SEPARATE_FLOORS 5)

# The check itself, tried on a small house with a fault of each kind.
add_test(NAME FloorCheckRefusesWhatGoesUp
         COMMAND ${CMAKE_COMMAND} -DCHECKS=${PROJECT_SOURCE_DIR}/cmake -DWORK=${CMAKE_BINARY_DIR}/tests/floor-check
                 -P ${PROJECT_SOURCE_DIR}/cmake/tests/floor_check.cmake)
set_tests_properties(FloorCheckRefusesWhatGoesUp PROPERTIES LABELS docs)
