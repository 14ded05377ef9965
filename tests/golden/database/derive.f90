! Expected reports and punch files of the database-write decks in this
! folder, written from the described layouts and not taken from the program
! (derive.sh puts the banner pages around them). Every basin is given by BA
! and SI cards with all areas 0 and no PMP depths were read in the run, so
! every depth is 0; what these decks pin is the database write: the library's
! lines in the report and, in stored.txt, the records the file holds.
!
! Page control: the banner leaves 14 lines, an ID line adds 1, the basin area
! 3; the storm table asks for 29 and adds 5 + 5 + 19 + 2; a 6-hour
! hyetograph asks for 30, each of its days for 9 and adds 7; an hourly
! distribution asks for 30 and adds 4, its depth-duration table asks for 26
! and adds 5 + 19 + 2, the hyetograph asks for 45 and each day for 14 and
! adds 14. PAGFIT writes "1" and sets the count to 1 when the block does not
! fit in 60 lines; the driver forces a page after every computed basin.
!
! The library's lines: the message level stays at 4, so ZOPEN's "New File
! Opened" (level 1), each block's ZWRITE line (level 3) and ZCLOSE's
! statistics (level 1) are printed. The file is the first opened in the run
! (unit 71), a new file of the default size class (MED, DYNAMIC: hash size
! 512, 16 bins of 127 words in its first block, file size 2668 words). Each
! new record adds its information block (28 + NPP words, NPP = (NPATH-1)/4+1)
! and its parts: 5 header words and NDATA data words (the positions of the
! block: a month of the interval). A rewrite of the same length stays in
! place and raises the version. Statistics in single precision: words
! F = (size - 1) x 1.0078740, kilobytes 4 F / 1000, pointer utilisation =
! records / (hash codes in use x 127 x 3.5 / 112), the hash code of a
! pathname being the exclusive-or of its 9-bit groups, modulo 512, plus 1.
!
! Run through derive.sh, which gives it the decks and assembles the reports.
module report
  implicit none
  integer :: lines = 0
  integer, parameter :: u = 10, p = 11
  real :: zero(72) = 0.
  character(len=80) :: cards(40)
  integer :: ncards = 0
contains

  subroutine pagfit(n)
    integer, intent(in) :: n
    if (lines + n > 60) then
      write(u, '(A)') '1'
      lines = 1
    end if
  end subroutine

  ! The input listing of one deck (FIX mode: the card columns as read).
  subroutine listing(first, last)
    integer, intent(in) :: first, last
    integer :: i
    write(u, 100) 1
100 format('1',37X,' NWQ PROBABLE MAXIMUM STORM (KAVRI) INPUT DATA',28X,' PAGE',I3,/,/, &
         11X,'LINE',10X,' ID.......1.......2.......3.......4.......5', &
         '.......6.......7.......8.......9......10',/)
    do i = first, last
      if (cards(i)(1:2) == 'BN') write(u, '()')
      write(u, '(10X,I5,11X,A2,A80)') i - first + 1, cards(i)(1:2), '  '//cards(i)(3:80)
    end do
  end subroutine

  subroutine idline(card)
    character(len=*), intent(in) :: card
    write(u, '(25X,A80)') '  '//card(3:80)
    lines = lines + 1
  end subroutine

  ! The basin by area and its storm table at the given area and orientation.
  subroutine storm(name, sa, ori)
    character(len=8), intent(in) :: name
    real, intent(in) :: sa, ori
    real :: isoare(19) = [10., 25., 50., 100., 175., 300., 450., 700., 1000., &
         1500., 2150., 3000., 4500., 6500., 10000., 15000., 25000., 40000., 60000.]
    character(len=19) :: lab = 'ABCDEFGHIJKLMNOPQRS'
    integer :: m
    write(u, '(/,/," BASIN AREA = ",F10.2)') 100.
    lines = lines + 3
    call pagfit(29)
    write(u, 110) name, sa, ori, 0., 0., 0.
110 format(/,/,41X,' PROBABLE MAXIMUM STORM FOR ',A8,/,18X,' STORM AREA =',F7.0, &
         ' SQ. MI.,   ORIENTATION =',F5.0,',   PREFERRED ORIENTATION =',F5.0,/, &
         33X,' STORM CENTER COORDINATES,   X =',F10.1,',  Y =',F10.1)
    write(u, 120) (m, m = 1, 12)
120 format(12X,' AREA',/,' ISOHYET    WITHIN',/,'   AREA      BASIN',29X, &
         ' DEPTHS (INCHES) FOR 6-HOUR INCREMENTS OF PMS',/,' (SQ.MI.)  (SQ.MI.)',1X,12I8,/)
    do m = 1, 19
      write(u, '(1X,A1,F7.0,F10.0,2X,12F8.2)') lab(m:m), isoare(m), 0., zero(1:12)
    end do
    write(u, '(/," AVERAGE DEPTH       ",12F8.2)') zero(1:12)
    lines = lines + 5 + 5 + 19 + 2
  end subroutine

  ! The interval heading and the depth-duration table of an hourly storm.
  subroutine ddtable()
    character(len=19) :: lab = 'ABCDEFGHIJKLMNOPQRS'
    integer :: m
    call pagfit(30)
    write(u, '(/,/," TIME INTERVAL =",F5.0," MINUTES")') 60.
    write(u, '(" 1-HR TO 6-HR RATIO FOR ISOHYET A AT 20000 SQ. MI. =",F5.3,/)') 0.30
    lines = lines + 4
    call pagfit(26)
    write(u, '(/,53X," DEPTH VS. DURATION",/)')
    write(u, '(A)') ' ISOHYET   5MIN 10MIN 15MIN 30MIN  1-HR  2-HR  3-HR' // &
         '  6-HR 12-HR 18-HR 24-HR 30-HR 36-HR 42-HR 48-HR' // ' 54-HR 60-HR 66-HR 72-HR'
    write(u, '()')
    lines = lines + 5
    do m = 1, 19
      write(u, '(4X,A1,4X,19F6.2)') lab(m:m), zero(1:19)
    end do
    lines = lines + 19
    write(u, '(/," AVERAGE ",19F6.2)') zero(1:19)
    lines = lines + 2
  end subroutine

  ! The printed hyetograph of zeros, nsub intervals per 6 hours.
  subroutine hyetograph(name, nsub)
    character(len=8), intent(in) :: name
    integer, intent(in) :: nsub
    character(len=4) :: label(24)
    integer :: d, r, c, step
    step = 360 / nsub
    do r = 1, 4 * nsub
      write(label(r), '(I2.2,I2.2)') (r * step) / 60, mod(r * step, 60)
    end do
    call pagfit(3 * nsub + 27)
    write(u, '(/,/,40X," PROBABLE MAXIMUM STORM FOR ",A8)') name
    do d = 1, 3
      call pagfit(nsub + 8)
      write(u, 130) d
130   format(/,/,' DAY',I2,/,4(8X,' TIME  PRECIPITATION'),/,4(8X,'        INCR   TOTAL'),/)
      lines = lines + 6
      do r = 1, nsub
        write(u, '(4(9X,A4,2X,F5.2,3X,F5.2))') (label(r + c * nsub), 0., 0., c = 0, 3)
      end do
      lines = lines + nsub
      if (nsub > 1) then
        write(u, '(/,2X," 6-HR TOTAL",2X,F5.2,3(23X,F5.2))') zero(1:4)
        lines = lines + 2
      end if
    end do
  end subroutine

  subroutine punch(name, interval, n)
    character(len=8), intent(in) :: name
    integer, intent(in) :: interval, n
    write(p, '(A8,8X," INTERVAL = ",I3," MIN")') name, interval
    write(p, '("PI",F6.3,9F8.3)') zero(1:n)
  end subroutine

  subroutine opened(file)
    character(len=*), intent(in) :: file
    write(u, '(A)') '-----RBX---ZOPEN:  New File Opened,  File: ' // file
    write(u, '(19X,"Unit:",I4,";  RBX Version: ",A)') 71, '6-FO'
  end subroutine

  subroutine zwrite(path, version)
    character(len=*), intent(in) :: path
    integer, intent(in) :: version
    write(u, '(" -----RBX---ZWRITE Unit",I4,"; Vers.",I4,":",A)') 71, version, path
  end subroutine

  integer function hashcode(path)
    character(len=*), intent(in) :: path
    integer :: bits(8 * (len(path) + 2)), i, b, g, ngrp, x, v
    do i = 1, len(path) + 2
      v = 0
      if (i <= len(path)) v = ichar(path(i:i))
      do b = 1, 8
        bits(8 * (i - 1) + b) = ibits(v, 8 - b, 1)
      end do
    end do
    ngrp = (8 * len(path) - 1) / 9 + 1
    x = 0
    do g = 0, ngrp - 1
      v = 0
      do b = 1, 9
        v = 2 * v + bits(9 * g + b)
      end do
      x = ieor(x, v)
    end do
    hashcode = mod(x, 512) + 1
  end function

  ! ZCLOSE's statistics of a new MED file holding the records (pathname,
  ! data words), none of them moved.
  subroutine closed(file, paths, ndata, n)
    character(len=*), intent(in) :: file
    character(len=80), intent(in) :: paths(:)
    integer, intent(in) :: ndata(:), n
    integer :: size, i, codes(n), ncodes, npath, npp
    real :: f
    size = 2668
    ncodes = 0
    do i = 1, n
      npath = len_trim(paths(i))
      npp = (npath - 1) / 4 + 1
      size = size + 28 + npp + 5 + ndata(i)
      codes(i) = hashcode(paths(i)(1:npath))
      if (all(codes(1:i-1) /= codes(i))) ncodes = ncodes + 1
    end do
    f = real(size - 1) * 1.0078740
    write(u, '("-----RBX---ZCLOSE Unit:",I4,",   File: ",A)') 71, file
    write(u, '("Pointer Utilization:",F6.2)') max(real(n) / (real(ncodes) * 127. * 3.5 / 112.), 0.01)
    write(u, '("Number of Records:",I7)') n
    write(u, '("File Size:",F9.1," Kbytes")') 4. * f / 1000.
    write(u, '("Percent Inactive: ",F5.1)') 0. / f * 100.
    write(*, '(A,I6,A,I3,A,10I4)') file // ' size ', size, ' words, codes in use', ncodes, ':', codes
  end subroutine

  subroutine readdeck(file)
    character(len=*), intent(in) :: file
    integer :: ios
    ncards = 0
    open(12, file=file, status='old')
    do
      ncards = ncards + 1
      read(12, '(A80)', iostat=ios) cards(ncards)
      if (ios /= 0) exit
    end do
    ncards = ncards - 1
    close(12)
  end subroutine
end module

program derive
  use report
  implicit none
  character(len=80) :: paths(3)
  integer :: ndata(3)

  ! Two decks: A and D from the first basin's card are kept for the second
  ! basin (which gives B) and for the next deck's hourly basin (which adds F).
  call readdeck('parts_kept/deck.dat')
  open(u, file='parts_kept/listing1.out', status='replace')
  call listing(1, 12)
  close(u)
  open(u, file='parts_kept/storm1.out', status='replace')
  open(p, file='parts_kept/punch.out', status='replace')
  lines = 14
  call idline(cards(1))
  call storm('   ONE  ', 100., 200.)
  call hyetograph('   ONE  ', 1)
  call punch('   ONE  ', 360, 12)
  call opened('STORMS.RBX')
  call zwrite('/RIVER/ONE/PRECIP-INC/01MAR1990/6HOUR//', 1)
  call pagfit(100)
  call storm('   TWO  ', 100., 200.)
  call hyetograph('   TWO  ', 1)
  call punch('   TWO  ', 360, 12)
  call zwrite('/RIVER/GAGE1/PRECIP-INC/01MAR1990/6HOUR//', 1)
  call pagfit(100)
  close(u)
  open(u, file='parts_kept/listing2.out', status='replace')
  call listing(13, 21)
  close(u)
  open(u, file='parts_kept/storm2.out', status='replace')
  lines = 14
  call idline(cards(13))
  call storm('   THREE', 100., 200.)
  call ddtable()
  call hyetograph('   THREE', 6)
  call punch('   THREE', 60, 72)
  call zwrite('/RIVER/THREE/PRECIP-INC/01MAR1990/1HOUR/HOURLY/', 1)
  call pagfit(100)
  paths = [character(len=80) :: '/RIVER/ONE/PRECIP-INC/01MAR1990/6HOUR//', &
       '/RIVER/GAGE1/PRECIP-INC/01MAR1990/6HOUR//', &
       '/RIVER/THREE/PRECIP-INC/01MAR1990/1HOUR/HOURLY/']
  ndata = [31 * 4, 31 * 4, 31 * 24]
  call closed('STORMS.RBX', paths, ndata, 3)
  close(u)
  close(p)

  ! One basin computed twice, each pass with a ZW card without keywords: the
  ! defaults, and the second write replaces the first (version 2).
  call readdeck('defaults_go/deck.dat')
  open(u, file='defaults_go/listing1.out', status='replace')
  call listing(1, ncards)
  close(u)
  open(u, file='defaults_go/storm1.out', status='replace')
  open(p, file='defaults_go/punch.out', status='replace')
  lines = 14
  call idline(cards(1))
  call storm('   TWICE', 100., 200.)
  call hyetograph('   TWICE', 1)
  call punch('   TWICE', 360, 12)
  call opened('STORMS.RBX')
  call zwrite('//TWICE/PRECIP-INC/01JAN1999/6HOUR//', 1)
  call pagfit(100)
  call storm('   TWICE', 300., 250.)
  call hyetograph('   TWICE', 1)
  call punch('   TWICE', 360, 12)
  call zwrite('//TWICE/PRECIP-INC/01JAN1999/6HOUR//', 2)
  call pagfit(100)
  paths(1) = '//TWICE/PRECIP-INC/01JAN1999/6HOUR//'
  ndata(1) = 31 * 4
  call closed('STORMS.RBX', paths(1:1), ndata(1:1), 1)
  close(u)
  close(p)

  ! The example deck (../first_deck): its one hourly basin, written at the end
  ! of its hyetograph; the statistics follow the driver's last page eject.
  open(u, file='first_deck/database.out', status='replace')
  call opened('STORMS.RBX')
  call zwrite('/EXAMPLE RIVER/CREEK/PRECIP-INC/01JAN1999/1HOUR/FIRST DECK/', 1)
  close(u)
  open(u, file='first_deck/close.out', status='replace')
  paths(1) = '/EXAMPLE RIVER/CREEK/PRECIP-INC/01JAN1999/1HOUR/FIRST DECK/'
  ndata(1) = 31 * 24
  call closed('STORMS.RBX', paths(1:1), ndata(1:1), 1)
  close(u)

  ! The file is refused at the first write: the library says why, the
  ! program says that the run ends, and nothing follows (no page eject, no
  ! second basin, no statistics).
  call refused('not_rbx', ' -----RBX*** ZOPEN:  Error - File is not an RBX File: STORMS.RBX', &
       ' The file has been left unchanged', 'STORMS.RBX', -4)
  call refused('cannot_create', &
       ' -----RBX*** ZOPEN:  Error - Unable to Open File: missing/STORMS.RBX', &
       '    Open Status:     3', 'missing/STORMS.RBX', 3)

contains

  subroutine refused(dir, reason, detail, file, status)
    character(len=*), intent(in) :: dir, reason, detail, file
    integer, intent(in) :: status
    call readdeck(dir // '/deck.dat')
    open(u, file=dir // '/listing1.out', status='replace')
    call listing(1, ncards)
    close(u)
    open(u, file=dir // '/storm1.out', status='replace')
    lines = 14
    call idline(cards(1))
    call storm('   STOPS', 100., 200.)
    call hyetograph('   STOPS', 1)
    write(u, '(/,A,/,A,/)') reason, detail
    write(u, '(/," *** DATABASE FILE ",A," CANNOT BE USED (ZOPEN STATUS",I5,"); THE RUN ENDS")') &
         file, status
    close(u)
  end subroutine
end program
