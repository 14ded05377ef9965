! Expected report of the basin_by_area deck after its ID line (lines 51-170
! of report.txt; the banners and the input listing above it are unchanged).
! A basin given by BA and SI cards (all areas 0), no HP cards in the run (all
! PMP depths 0), computed at SA=100/ORIENT=200 and again after GO at
! SA=300/ORIENT=250 with the default interval of 360 minutes. The formats are
! the printed forms of the storm heading, the isohyet table, the average row
! and the hyetograph as the report lays them out; the page breaks follow the line counts:
!   pass 1: 14 (banner) + 1 (ID) + 3 (basin area) = 18; PAGFIT(29) fits;
!           + 5 + 5 + 19 + 2 = 49; the hyetograph asks for 3*1 + 27 = 30 -> "1";
!           days at 1, 8, 15 each ask 9 and fit; then the driver's PAGFIT(100).
!   pass 2: 1 + 3 = 4; 4 + 29 fits; 35 + 30 > 60 -> "1"; the same days.
! Run: gfortran -o derive derive.f90 && ./derive  (writes bba.out)
program bba
  implicit none
  character(8) :: name = '   AREA '
  real :: isoare(19) = [10., 25., 50., 100., 175., 300., 450., 700., 1000., &
       1500., 2150., 3000., 4500., 6500., 10000., 15000., 25000., 40000., 60000.]
  character(19) :: lab = 'ABCDEFGHIJKLMNOPQRS'
  real :: z(12) = 0.
  character(4) :: tl(4) = ['0600', '1200', '1800', '2400']
  integer :: i, d, m
  real :: sa(2) = [100., 300.], ori(2) = [200., 250.]
  open(10, file='bba.out', status='replace')
  do i = 1, 2
    ! driver: basin area
    write(10, '(/,/," BASIN AREA = ",F10.2)') 123.45
    ! storm heading
    write(10, 100) name, sa(i), ori(i), 0., 0., 0.
100 format(/,/,41X,' PROBABLE MAXIMUM STORM FOR ',A8,/,18X,' STORM AREA =',F7.0, &
         ' SQ. MI.,   ORIENTATION =',F5.0,',   PREFERRED ORIENTATION =',F5.0,/, &
         33X,' STORM CENTER COORDINATES,   X =',F10.1,',  Y =',F10.1)
    write(10, 110) (m, m = 1, 12)
110 format(12X,' AREA',/,' ISOHYET    WITHIN',/,'   AREA      BASIN',29X, &
         ' DEPTHS (INCHES) FOR 6-HOUR INCREMENTS OF PMS',/,' (SQ.MI.)  (SQ.MI.)',1X,12I8,/)
    do m = 1, 19
      write(10, '(1X,A1,F7.0,F10.0,2X,12F8.2)') lab(m:m), isoare(m), 0., z
    end do
    write(10, '(/," AVERAGE DEPTH       ",12F8.2)') z
    ! hyetograph: 49 + 30 > 60 (first pass), 35 + 30 > 60 (second) -> new page
    write(10, '(A)') '1'
    write(10, '(/,/,40X," PROBABLE MAXIMUM STORM FOR ",A8)') name
    do d = 1, 3
      write(10, 120) d
120   format(/,/,' DAY',I2,/,4(8X,' TIME  PRECIPITATION'),/,4(8X,'        INCR   TOTAL'),/)
      write(10, '(4(9X,A4,2X,F5.2,3X,F5.2))') (tl(m), 0., 0., m = 1, 4)
    end do
    ! driver: PAGFIT(100)
    write(10, '(A)') '1'
  end do
end program
