! The expected subbasin table of the deck of SubbasinReport (subbasin_report_test.cpp),
! written from the table's layout with Fortran's own formatted output: the
! title and heading, a row per subbasin (name, area, the twelve 6-hour
! averages, their total summed in single precision in order), then the
! basin's row after an empty line. The values are the averages the run
! computed (their bits are checked against separate basin passes there).
!
!   gfortran -o /tmp/subbasin_table subbasin_table.f90 && /tmp/subbasin_table
program subbasin_table
  implicit none
  character(8) :: names(5) = ['    WEST', '  NORTHE', '  SOUTHE', '  MIDDLE', '   WHOLE']
  real :: areas(5) = [180.0, 135.0, 67.5, 67.5, 450.0]
  real :: avg(12, 5)
  real :: total
  integer :: i, j
  avg(:, 1) = [18.991287, 4.563828, 2.6098096, 1.8257421, 1.4152249, 1.1558477, &
       0.97697616, 0.8461201, 0.74621034, 0.6674255, 0.6037012, 0.55108595]
  avg(:, 2) = [16.800205, 4.1245337, 2.4009693, 1.7002553, 1.3179537, 1.076404, &
       0.90982664, 0.78796464, 0.69492185, 0.6215521, 0.56220746, 0.5132087]
  avg(:, 3) = [15.626261, 3.8848155, 2.2832634, 1.6277386, 1.2617424, 1.0304948, &
       0.8710222, 0.7543576, 0.66528314, 0.59504265, 0.5382291, 0.49132013]
  avg(:, 4) = [19.265112, 4.6242447, 2.6434007, 1.8482755, 1.4326918, 1.1701131, &
       0.989034, 0.85656303, 0.75542, 0.67566293, 0.611152, 0.5578874]
  avg(:, 5) = [17.873741, 4.3399587, 2.5035615, 1.7619941, 1.3658106, 1.11549, &
       0.9428639, 0.8165769, 0.7201556, 0.6441216, 0.5826221, 0.53184414]
  open(11, file='subbasin_table.out', round='compatible')
  write(11, "(/,/,41X,' SUBBASINS OF ',A8,/,/,' SUBBASIN',6X,'AREA',27X," // &
       "' DEPTHS (INCHES) FOR 6-HOUR INCREMENTS OF PMS',/,11X,'(SQ.MI.)',2X,12I8," // &
       "'     TOTAL',/)") names(5), (j, j = 1, 12)
  do i = 1, 5
    total = 0.
    do j = 1, 12
      total = total + avg(j, i)
    end do
    if (i == 5) write(11, '()')
    write(11, '(1X,A8,F10.1,2X,12F8.2,F10.2)') names(i), areas(i), avg(:, i), total
  end do
  close(11)
end program subbasin_table
